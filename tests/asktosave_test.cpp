// The question before the song is thrown away, answered every way it can be.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "dialogfix.h"
#include "editor/editor.h"
#include "editor/shell/dialogs/asktosave.h"
#include "editor/shell/dialogs/opendialog.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "pixels.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "privilege.h"
#include "screenfix.h"

namespace {

class AskToSave : public DialogTest {
protected:
    // Clearing the saved flag gives asktosave a reason to ask; a test that wants silence sets it
    // back.
    void SetUp() override
    {
        DialogTest::SetUp();
        setvoice(2, {mknote(2, 33, 5, 32)});
        ed.file.saved = FALSE;
    }
};

TEST_F(AskToSave, NothingUnsavedAsksNothing)
{
    ed.file.saved = TRUE;
    noisescreen(9);
    const auto before = snapshot();
    // Equal pixels alone would not rule out a box drawn and then taken away, so the log must not
    // have grown either.
    const size_t events = headless_log_lines().size();
    EXPECT_EQ(asktosave().goon, TRUE);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(headless_log_lines().size(), events);
}

TEST_F(AskToSave, Answers)
{
    // result is the expected goon and saved the flag afterwards. An empty written means mine.snd
    // must not exist: answering No sets the flag without writing anything.
    const struct { const char* what; std::string script; char result, saved; const char* written; } cases[] = {
        {"Esc", "key esc\n", FALSE, FALSE, ""},
        {"the close mark", "click 82 59\n", FALSE, FALSE, ""},
        {"n", "key n\n", TRUE, TRUE, ""},
        {"No clicked", "click 185 100\n", TRUE, TRUE, ""},
        {"Y with a name", "key Y\n", TRUE, TRUE, "mine.snd"},
        {"Yes clicked with a name", "click 130 100\n", TRUE, TRUE, "mine.snd"},
        {"other keys wait", "key a\next f2\nkey esc\n", FALSE, FALSE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // A file left by an earlier Yes case would make a later case look as if it had saved.
        std::filesystem::remove(path("mine.snd"));
        setsongfile("mine.snd");
        // With the flag TRUE the question would be skipped and the script left unused.
        ed.file.saved = FALSE;
        script(c.script);
        EXPECT_EQ(asktosave().goon, c.result);
        // Proves the box stayed open to the last scripted event; in the final case a and f2 must
        // not have answered it.
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(ed.file.saved, c.saved);
        EXPECT_EQ(std::filesystem::exists(path("mine.snd")), *c.written != 0);
    }
}

TEST_F(AskToSave, YesWithoutANameOpensSaveAs)
{
    // One script feeds two dialogs in turn: y answers the question, and the rest goes to Save As.
    script("key y\nclick 150 96\ntype named.snd\nkey enter\n");
    EXPECT_EQ(asktosave().goon, TRUE);
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(ed.file.fname, "named.snd");
    EXPECT_EQ(ed.file.saved, TRUE);
    EXPECT_EQ(readfile(path("named.snd")), songbytes());

    // Cancelling Save As, by Esc or its close mark, calls the command off:
    // nothing was saved, so the song must stay.
    for (const char* cancel : {"key esc\n", "click 82 59\n"}) {
        SCOPED_TRACE(cancel);
        restart();
        setsongfile("");
        ed.file.saved = FALSE;
        // The second event reaches Save As, not the question, which y has already answered.
        script(std::string("key y\n") + cancel);
        EXPECT_EQ(asktosave().goon, FALSE);
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(ed.file.saved, FALSE);
        EXPECT_EQ(ed.file.fname, "");
    }
}

// Yes, and the song cannot be written: the box says so and the command
// that asked is called off, so that the song is not thrown away.
TEST_F(AskToSave, YesAndTheSaveFails)
{
    setsongfile("mine.snd");
    chmod(dir.c_str(), 0555);
    {
        // Permission bits do not bind root, so the save runs under this guard, whose scope ends
        // before the directory is made writable again.
        unprivileged user;
        // The space is for the failure message; without it the script would end with that box
        // still waiting.
        script("key y\nkey space\n");
        EXPECT_EQ(asktosave().goon, FALSE);
    }
    chmod(dir.c_str(), 0777);
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(ed.file.saved, FALSE);
    EXPECT_EQ(ed.file.fname, "mine.snd");
    // A failed save must not leave a partial file behind either.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// No, then the Open dialog cancelled: the song stays but counts as saved,
// so a second question asks nothing.
TEST_F(AskToSave, NoThenOpenCancelled)
{
    const bytes song = songbytes();
    // n ends the question, which leaves esc for the Open dialog that load brings up below.
    script("key n\nkey esc\n");
    ASSERT_EQ(asktosave().goon, TRUE);
    load();
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(songbytes(), song);
    EXPECT_EQ(ed.file.saved, TRUE);
    // The script is used up by now, so this TRUE can only come from the saved flag.
    EXPECT_EQ(asktosave().goon, TRUE);
}

TEST_F(AskToSave, ThePromptAndItsHoverText)
{
    // One run takes both pictures: the pointer on the close mark, then well away from it. The esc
    // ends the question, hence the FALSE below.
    script("move 82 59\nshot hover.png\nmove 300 180\nshot away.png\nkey esc\n");
    EXPECT_EQ(asktosave().goon, FALSE);
    const auto hover = shot("hover.png"), away = shot("away.png");
    ASSERT_FALSE(hover.empty());
    ASSERT_FALSE(away.empty());
    // Two opposite frame corners lie just outside the area 79,56 to 243,109 checked below; the
    // third point is the box's face.
    EXPECT_TRUE(at(away, 78, 55, DARKGRAY1) && at(away, 244, 110, DARKGRAY1) && at(away, 100, 90, GRAY1));
    const std::vector<uint8_t> before = snapshot();
    // The pixel helpers work on the framebuffer, so each shot is copied there in turn; the real
    // screen is kept in before and put back at the end.
    std::copy(away.begin(), away.end(), plat_framebuffer());
    EXPECT_TRUE(showsonly(79, 56, 243, 109, 1, [] {
        writexy(127, 68, "File not saved.", 1);
        writexy(98, 78, "Would you like to save it?", 1);
    }));
    EXPECT_TRUE(showsonly(79, 56, 243, 109, 0, [] {
        writexy(125, 97, "Yes", 0);
        writexy(180, 97, "No", 0);
    }));
    // The same strip is checked in both shots: blank with the pointer away, holding the hint in
    // colour 15 with it on the mark.
    EXPECT_TRUE(allof(5, 192, 240, 196, 0));
    std::copy(hover.begin(), hover.end(), plat_framebuffer());
    EXPECT_TRUE(showsonly(5, 192, 240, 196, 15, [] { writexy(5, 192, "Close this window", 15); }));
    std::copy(before.begin(), before.end(), plat_framebuffer());
}

}  // namespace
