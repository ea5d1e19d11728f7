// The shortcuts a desktop user reaches for, in the real main loop: Ctrl+S,
// Ctrl+O and Ctrl+N as the Save, Open and New icons, and the mouse wheel
// over a voice row as its scroll arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/shell/noteedit.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "editorrun.h"
#include "graphics/mode13.h"
#include "pixels.h"
#include "platform/headless/scripting.h"
#include "screenfix.h"

namespace {

const std::string AWAY = "move 100 50\n";

std::vector<sndtyp> notes(int voice, int count)
{
    std::vector<sndtyp> out;
    for (int k = 0; k < count; k++)
        out.push_back(mknote(voice, k % 60, 5, 32));
    return out;
}

class Shortcuts : public ::testing::Test {
protected:
    void TearDown() override { resetsong(); }
};

// With no file name Ctrl+S asks for one as F2 does; Ctrl+O shows the Open
// File dialog as F3 does: the same screens. The dialogs stay open.
TEST_F(Shortcuts, CtrlSAndCtrlOAreF2AndF3)
{
    const char* const pairs[][2] = {{"key ctrl-s", "ext f2"}, {"key ctrl-o", "ext f3"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p[0]);
        std::vector<std::vector<uint8_t>> screens;
        for (const char* key : p) {
            resetsong();
            boot({notes(1, 3)});
            run(AWAY + key + "\n" + AWAY + "shot s.png\n");
            screens.push_back(headless_shot_screen("s.png"));
        }
        EXPECT_TRUE(screens[0] == screens[1]);
        resetsong();
        boot({notes(1, 3)});
        run(AWAY + "shot editor.png\n");
        EXPECT_FALSE(screens[0] == headless_shot_screen("editor.png"));
    }
}

// With a name Ctrl+S writes at once; Ctrl+N asks about the unsaved change
// first (Esc keeps the song), then empties the song and its name.
TEST_F(Shortcuts, CtrlSSavesAndCtrlNStartsANewSong)
{
    boot({notes(1, 3), notes(2, 2)});
    setsongfile(scratchdir() + "/song.snd");
    run(AWAY + "key 9\nkey ctrl-s\n" + AWAY);
    EXPECT_EQ(ed.file.saved, TRUE);
    EXPECT_EQ(readfile(ed.file.songpath), songbytes());
    EXPECT_EQ(frtoid(ed.song.voicehead[0]->data.freq), 9);

    run("key ]\nkey ctrl-n\nkey esc\n" + AWAY);
    EXPECT_EQ(ed.song.maxi[0], 3);
    EXPECT_EQ(ed.file.saved, FALSE);
    run("key ctrl-n\nkey n\n" + AWAY);
    EXPECT_EQ(ed.song.maxi[0] + ed.song.maxi[1] + ed.song.maxi[2], 0);
    EXPECT_TRUE(ed.file.fname.empty());
    EXPECT_TRUE(ed.file.songpath.empty());
}

// The wheel over a row scrolls it a note per notch (towards the person: on
// through the song), as far as its arrows would; its cursor stays in the
// part shown. Elsewhere, and during a dialog, it does nothing.
TEST_F(Shortcuts, TheWheelScrollsTheRowUnderThePointer)
{
    struct wheelcase {
        const char* what;
        const char* script;
        uint16_t pos2, curi2;  // voice 2's row and cursor afterwards
        uint16_t pos1;
    };
    // Voice 2's row lies from y 137 to 159; voice 1's from 110.
    const wheelcase cases[] = {
        {"three notches down over voice 2", "move 150 145\nwheel 3\n", 4, 4, 1},
        {"over a scroll arrow", "move 310 145\nwheel 2\n", 3, 3, 1},
        {"down and back up past the start", "move 150 145\nwheel 3\nwheel -5\n", 1, 4, 1},
        {"to the end and no further", "move 150 145\nwheel 100\n", 21, 21, 1},
        {"over voice 1", "move 30 120\nwheel 2\n", 1, 1, 3},
        {"over the panel", "move 150 70\nwheel 3\n", 1, 1, 1},
        {"during the paste dialog", "ext alt-v\nmove 150 145\nwheel 3\nkey esc\nwait 10\n", 1, 1, 1},
    };
    for (const wheelcase& c : cases) {
        SCOPED_TRACE(c.what);
        resetsong();
        boot({notes(1, 20), notes(2, 20)});
        // Something to paste, copied from voice 3 so as not to move a row.
        run("ext down\next down\nkey 5\next alt-c\nkey enter\next up\next up\n" + AWAY);
        run(std::string(c.script) + AWAY);
        EXPECT_EQ(ed.edit.pos[1], c.pos2);
        EXPECT_EQ(ed.edit.curi[1], c.curi2);
        EXPECT_EQ(ed.edit.pos[0], c.pos1);
        EXPECT_EQ(curvoice, 1);
        EXPECT_EQ(ed.song.maxi[2], 1);
    }
}

}  // namespace
