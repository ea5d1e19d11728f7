// Undo and redo in the real main loop, driven as a person does: every
// command that changes notes is one step, Ctrl+Z takes it back with the
// cursor and row it had, Ctrl+Y makes it again, the saved mark follows the
// file, New and Open start a new history, and playback and dialogs take
// the keys for themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/screen/screen.h"
#include "editor/shell/noteedit.h"
#include "editor/song/clipboard.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "editorrun.h"
#include "graphics/mode13.h"
#include "graphics/font.h"
#include "input/msmouse.h"
#include "pixels.h"
#include "platform/platform.h"
#include "screenfix.h"
#include "testfiles.h"

namespace {

const std::string AWAY = "move 100 50\n";

// Voice 1: five notes told apart by id, volume and duration; voice 2: three.
voices song()
{
    return {{mknote(1, 20, 5, 32), mknote(1, 21, 4, 16), mknote(1, REST, 0, 64), mknote(1, 23, 2, 8),
             mknote(1, 30, 3, 48)},
            {mknote(2, 10, 5, 32), mknote(2, 11, 5, 32), mknote(2, 12, 5, 32)}};
}

// What an undo or redo must bring back: the notes, the current voice, every
// voice's cursor and row.
struct editorstate {
    bytes notes;
    int voice;
    uint16_t i[3], p[3];
    bool operator==(const editorstate& o) const
    {
        return notes == o.notes && voice == o.voice && std::equal(i, i + 3, o.i) && std::equal(p, p + 3, o.p);
    }
};

editorstate now()
{
    return {songbytes(), curvoice, {ed.edit.curi[0], ed.edit.curi[1], ed.edit.curi[2]}, {ed.edit.pos[0], ed.edit.pos[1], ed.edit.pos[2]}};
}

// The screen shows the state as a whole redraw would.
bool screenfollows()
{
    const std::vector<uint8_t> shown = snapshot();
    putprev(px, py);
    drawscreen();
    drawcur(px, py);
    return snapshot() == shown;
}

bool notsavedshown()
{
    return showsonly(245, 192, 317, 196, 4, [] { writexy(245, 192, "File not saved.", 4); });
}

class Undo : public ::testing::Test {
protected:
    void SetUp() override { clearclip(); }
    void TearDown() override
    {
        resetsong();
        clearclip();
    }
};

TEST_F(Undo, EveryChangeToTheNotesIsOneStepUndoneAndRedone)
{
    struct stepcase {
        const char* what;
        const char* setup;    // where the cursor stands first
        const char* command;  // the change
    };
    const char* const second = "ext right\n";
    const stepcase cases[] = {
        {"two digits typing one id", second, "key 4\nkey 2\n"},
        {"a digit at the end position", "ext end\next right\n", "key 7\n"},
        {"the id field", second, "click 65 62\ntype 33\nkey enter\n"},
        {"the name field", second, "click 65 71\ntype d\nkey enter\n"},
        {"the octave field", second, "click 65 80\ntype 3\nkey enter\n"},
        {"the duration field", second, "click 213 72\ntype 24\nkey enter\n"},
        {"volume up", second, "click 117 69\n"},
        {"volume down", second, "click 117 76\n"},
        {"octave up", second, "key ]\n"},
        {"octave down", second, "key [\n"},
        {"dot", second, "key *\n"},
        {"halve", second, "key +\n"},
        {"double", second, "key -\n"},
        {"a duration button", second, "click 140 97\n"},
        {"the dot button", second, "click 244 97\n"},
        {"the rest button", second, "click 264 97\n"},
        {"the insert-rest button", second, "click 284 97\n"},
        {"the delete button", second, "click 296 97\n"},
        {"the duplicate button", second, "click 308 97\n"},
        {"S", second, "key s\n"},
        {"S at the end position", "ext end\next right\n", "key s\n"},
        {"Insert", second, "ext ins\n"},
        {"Delete", second, "ext del\n"},
        {"Delete of the last note", "ext end\n", "ext del\n"},
        {"C", second, "key c\n"},
        {"a range cut", second, "ext alt-x\nclick 180 71\ntype 4\nkey enter\nkey enter\n"},
        {"a range delete", second, "ext alt-b\nclick 180 71\ntype 5\nkey enter\nkey enter\n"},
        {"a paste of three copies",
         "ext right\next alt-c\nclick 180 71\ntype 3\nkey enter\nkey enter\next down\next right\n",
         "ext alt-v\nclick 177 65\nclick 177 65\nkey enter\n"},
    };
    for (const stepcase& c : cases) {
        SCOPED_TRACE(c.what);
        resetsong();
        boot(song());
        // Kept as it is, whatever is undone: its records are in the bytes.
        ed.song.noisevoice = {sndtyp{12, 0xE4, 0xF2}, sndtyp{30, 0xE5, 0xF0}};
        run(AWAY + c.setup + AWAY);
        const editorstate before = now();
        run(c.command + AWAY);
        const editorstate after = now();
        EXPECT_NE(after.notes, before.notes);
        // Elsewhere first: the undo brings back the voice of the change.
        run("ext down\nkey ctrl-z\n");
        EXPECT_TRUE(now() == before);
        EXPECT_EQ(ed.file.saved, TRUE);
        EXPECT_TRUE(allof(245, 192, 317, 196, 0));
        EXPECT_TRUE(screenfollows());
        // One step: nothing is left to undo.
        run("key ctrl-z\n");
        EXPECT_TRUE(now() == before);
        run("ext down\nkey ctrl-y\n");
        EXPECT_TRUE(now() == after);
        EXPECT_EQ(ed.file.saved, FALSE);
        EXPECT_TRUE(notsavedshown());
        EXPECT_TRUE(screenfollows());
        run("key ctrl-y\n");
        EXPECT_TRUE(now() == after);
    }
}

// Changes in two voices with moves between them, undone back to the start
// one step at a time and redone to the end: the notes of each stage.
TEST_F(Undo, AsManyStepsBackAsThereAreAndForwardAgain)
{
    boot(song());
    const std::string edits[] = {"key 5\n", "ext right\nkey c\n", "ext down\next ins\n",
                                 "ext alt-x\nkey enter\n", "ext up\nkey ]\n", "ext alt-v\nkey enter\n"};
    std::vector<bytes> stages = {songbytes()};
    for (const std::string& e : edits) {
        run(AWAY + e + AWAY);
        stages.push_back(songbytes());
        ASSERT_NE(stages.back(), stages[stages.size() - 2]) << e;
    }
    for (size_t k = stages.size() - 1; k-- > 0;) {
        run("key ctrl-z\n");
        EXPECT_EQ(songbytes(), stages[k]) << "undone to " << k;
    }
    for (size_t k = 1; k < stages.size(); k++) {
        run("key ctrl-y\n");
        EXPECT_EQ(songbytes(), stages[k]) << "redone to " << k;
    }
}

// The saved mark and saved after each key: TRUE exactly when the song is
// the one last written.
TEST_F(Undo, TheSavedMarkFollowsTheFileAcrossASave)
{
    boot(song());
    setsongfile(scratchdir() + "/saved.snd");
    struct markstep {
        const char* keys;
        bool saved;
    };
    const markstep steps[] = {
        {"key ]\n", false},
        {"key ctrl-s\n", true},  // written here
        {"key -\n", false},
        {"key ctrl-z\n", true},
        {"key ctrl-z\n", false},
        {"key ctrl-y\n", true},
        {"key ctrl-y\n", false},
        {"key ctrl-z\n", true},
        // A change from before the save: the song written is out of reach.
        {"key ctrl-z\nkey [\n", false},
        {"key ctrl-z\n", false},
        {"key ctrl-y\n", false},
    };
    bytes written;
    for (const markstep& s : steps) {
        SCOPED_TRACE(s.keys);
        run(s.keys + AWAY);
        if (&s == &steps[1])
            written = readfile(ed.file.songpath);
        EXPECT_EQ(ed.file.saved, s.saved ? TRUE : FALSE);
        EXPECT_EQ(songbytes() == written, s.saved);
        EXPECT_TRUE(s.saved ? allof(245, 192, 317, 196, 0) : notsavedshown());
    }
}

// Ctrl+N and Ctrl+O put a new song in place: nothing before them can be
// undone into it.
TEST_F(Undo, NewAndOpenStartANewHistory)
{
    boot(song());
    run(AWAY + "key ]\nkey ctrl-n\nkey n\nkey ctrl-z\n" + AWAY);
    EXPECT_EQ(ed.song.maxi[0] + ed.song.maxi[1] + ed.song.maxi[2], 0);
    EXPECT_EQ(ed.file.saved, TRUE);
    EXPECT_TRUE(allof(245, 192, 317, 196, 0));

    const std::string dir = scratchdir();
    const voices other = {{mknote(1, 40, 5, 16)}};
    boot(other);
    const bytes otherbytes = songbytes();
    writefile(dir + "/other.snd", otherbytes);
    resetsong();
    boot(song());
    ASSERT_TRUE(plat_chdir(dir));
    // The chooser lists ".." and other.snd.
    run(AWAY + "key ]\nkey ctrl-o\nkey n\next down\nkey enter\n" + AWAY + "key ctrl-z\n");
    EXPECT_EQ(songbytes(), otherbytes);
    EXPECT_EQ(ed.file.fname, "other.snd");
    EXPECT_EQ(ed.file.saved, TRUE);
    ASSERT_TRUE(plat_chdir(BUILD_DIR));
}

// Playback and the dialogs read the keys themselves: Ctrl+Z there is gone.
TEST_F(Undo, PlaybackAndDialogsTakeTheKeys)
{
    const char* const elsewhere[] = {
        "key enter\nwait 50\nkey ctrl-z\nkey space\n",
        "ext alt-c\nkey ctrl-z\nkey esc\n",
    };
    for (const char* keys : elsewhere) {
        SCOPED_TRACE(keys);
        resetsong();
        boot(song());
        run(AWAY + "key ]\n" + AWAY);
        const editorstate changed = now();
        run(std::string(keys) + AWAY);
        EXPECT_TRUE(now() == changed);
        EXPECT_EQ(ed.file.saved, FALSE);
    }
}

}  // namespace
