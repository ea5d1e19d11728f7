// The clipboard commands and the help window reached as a person reaches
// them: the toolbar icons and the keys of the real main loop. The checks read
// the song as the writer saves it and the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/song/clipboard.h"
#include "editor/shell/noteedit.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "editorrun.h"
#include "graphics/cels.h"
#include "input/msmouse.h"
#include "pixels.h"
#include "savedsong.h"
#include "platform/headless/scripting.h"
#include "screenfix.h"
#include "testfiles.h"

namespace {

const char* const AWAY = "move 100 50\n";

// The voice 1 of the tests: four notes told apart by id and duration, as
// they are entered in a voice.
std::vector<sndtyp> four(int voice = 1)
{
    return {mknote(voice, 20, 5, 32), mknote(voice, 21, 4, 16), mknote(voice, REST, 0, 64), mknote(voice, 23, 2, 8)};
}

class ClipboardLoop : public ::testing::Test {
protected:
    void SetUp() override { clearclip(); }
    void TearDown() override
    {
        resetsong();
        clearclip();
    }
};

// Copy with the toolbar icon (notes 1 to 3), then voice 3 and the Paste
// icon, its increase arrow once: two copies, with voice 3's channel bits.
TEST_F(ClipboardLoop, CopyAndPasteWithTheToolbarIcons)
{
    boot({four()});
    run(std::string(AWAY) + "click 240 15\nhold 2\nshot dialog.png\nclick 180 71\ntype 3\nkey enter\nclick 168 87\n" + AWAY +
        "ext down\next down\nclick 258 15\nclick 177 65\nclick 168 87\n" + AWAY);
    const std::vector<sndtyp> v1 = four(), v3 = four(3);
    const std::vector<sndtyp> pasted = {v3[0], v3[1], v3[2], v3[0], v3[1], v3[2]};
    // The icon's status text does not stay in the dialog.
    putscreen(headless_shot_screen("dialog.png"));
    EXPECT_TRUE(allof(5, 192, 240, 196, 0));
    EXPECT_EQ(curvoice, 3);
    EXPECT_EQ(ed.edit.curi[2], 7);
    EXPECT_EQ(ed.edit.pos[2], 7);
    const bytes got = savedbytes();
    EXPECT_EQ(got, songbytes({v1, {}, pasted}));
}

// Alt+X proposes the current note (2); Alt+V puts it back before the note
// that followed it, which stays current (3); Alt+B removes 3 to 4, and the
// clipboard still holds note 2.
TEST_F(ClipboardLoop, CutPasteAndDeleteWithTheKeys)
{
    const std::vector<sndtyp> v1 = four();
    boot({v1});
    run(std::string(AWAY) + "ext right\next alt-x\nkey enter\n");
    EXPECT_EQ(ed.edit.curi[0], 2);
    EXPECT_EQ(savedbytes(), songbytes({{v1[0], v1[2], v1[3]}}));
    boot({v1});
    run(std::string(AWAY) + "ext right\next alt-x\nkey enter\next alt-v\nkey enter\n");
    EXPECT_EQ(ed.edit.curi[0], 3);
    run("ext alt-b\nclick 180 71\ntype 4\nkey enter\nkey enter\n");
    EXPECT_EQ(ed.edit.curi[0], 3);
    EXPECT_EQ(ed.edit.curnote[0], nullptr);
    ASSERT_EQ(ed.clip.clipped, 1);
    EXPECT_EQ(ed.clip.clipbrd[0], v1[1]);
    EXPECT_EQ(savedbytes(), songbytes({{v1[0], v1[1]}}));
}

// An empty voice offers no range commands and an empty clipboard no paste:
// neither the keys nor the icons draw anything.
TEST_F(ClipboardLoop, NothingToCutOrPaste)
{
    boot({});
    run(AWAY);
    const std::vector<uint8_t> before = snapshot();
    for (const char* action : {"ext alt-x", "ext alt-c", "ext alt-b", "ext alt-v", "click 225 15", "click 240 15",
                               "click 274 15", "click 258 15"}) {
        SCOPED_TRACE(action);
        boot({});
        run(std::string(AWAY) + action + "\n" + AWAY);
        EXPECT_EQ(snapshot(), before);
    }
}

// A toolbar icon shows pressed while held; the command runs on the release
// and its window is drawn; closing it leaves the editor as it was.
TEST_F(ClipboardLoop, ToolbarIconPressedThenItsWindow)
{
    boot({four()});
    run(AWAY);
    const std::vector<uint8_t> before = snapshot();
    run("move 300 15\ndown\nshot held.png\nup\nshot open.png\nkey esc\n" + std::string(AWAY));
    EXPECT_EQ(snapshot(), before);
    const std::vector<pixel> pointer = litby([] { putcel(Cursor, 300, 15); });
    putscreen(headless_shot_screen("held.png"));
    EXPECT_TRUE(celshown(FPushed, 297, 10, pointer));
    putscreen(headless_shot_screen("open.png"));
    EXPECT_TRUE(allof(70, 72, 257, 76, 15));  // the help window's text panel
}

// F1 opens the help window from the keyboard; Esc closes it and the editor
// screen is back as it was; the song is untouched.
TEST_F(ClipboardLoop, HelpFromF1)
{
    boot({four()});
    run(AWAY);
    const std::vector<uint8_t> before = snapshot();
    run("ext f1\nshot help.png\nkey i\nkey esc\n" + std::string(AWAY));
    EXPECT_EQ(snapshot(), before);
    EXPECT_NE(headless_shot_screen("help.png"), before);
    EXPECT_TRUE(ed.file.saved);
    const bytes song = savedbytes();
    EXPECT_EQ(song, songbytes({four()}));
}

}  // namespace
