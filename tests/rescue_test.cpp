// Ended from outside: a signal is acted on at the next poll, and a song
// with unsaved changes is kept in a new file beside its own.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "dialogfix.h"
#include "editor/editor.h"
#include "editor/shell/rescue.h"
#include "editor/shell/startup.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/mode13.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "privilege.h"
#include "scratchgame.h"
#include "screenfix.h"

namespace fs = std::filesystem;

namespace {

class Rescue : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        plat_catch_end_signals(rescuesong);
        const char* home = std::getenv("HOME");
        homebefore = home ? home : "";
        startbefore = strtdir;
        setvoice(1, {mknote(1, 12, 5, 32), mknote(1, 14, 2, 8)});
        ed.file.saved = FALSE;
    }
    void TearDown() override
    {
        for (int sig : {SIGTERM, SIGHUP, SIGINT})
            std::signal(sig, SIG_DFL);
        setenv("HOME", homebefore.c_str(), 1);
        strtdir = startbefore;
        DialogTest::TearDown();
    }
    std::string homebefore, startbefore;
    // Sends sig and polls as the program would; the status it ends with.
    int endby(int sig)
    {
        std::raise(sig);
        try {
            plat_key_waiting();
        } catch (const headless_exit& e) {
            return e.code;
        }
        ADD_FAILURE() << "the poll after the signal did not end the program";
        return -1;
    }
};

TEST_F(Rescue, UnsavedChangesGoBesideTheFile)
{
    writefile(path("tune.snd"), {1, 2, 3});
    writefile(path("tune.snd.save"), {4, 5});
    fs::create_directory(path("sub"));
    const struct { int sig; const char* name; const char* file; } cases[] = {
        {SIGTERM, "tune.snd", "tune.snd.1.save"},
        {SIGHUP, "tune.snd", "tune.snd.2.save"},
        {SIGINT, "", "untitled.save"},
        {SIGTERM, "", "untitled.1.save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        setsongfile(c.name);
        ed.file.saved = FALSE;
        testing::internal::CaptureStderr();
        EXPECT_EQ(endby(c.sig), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(readfile(path(c.file)), songbytes());
        EXPECT_NE(said.find(path(c.file)), std::string::npos) << said;
    }
    EXPECT_EQ(readfile(path("tune.snd")), (bytes{1, 2, 3}));
    EXPECT_EQ(readfile(path("tune.snd.save")), (bytes{4, 5}));

    // A dialog has left the current directory elsewhere since: the song
    // still goes beside its own file.
    setsongfile("tune.snd");
    ASSERT_TRUE(plat_chdir(path("sub")));
    ed.file.saved = FALSE;
    testing::internal::CaptureStderr();
    EXPECT_EQ(endby(SIGTERM), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readfile(path("tune.snd.3.save")), songbytes());
    EXPECT_TRUE(fs::is_empty(path("sub")));
}

// A game's sound goes into a loose file beside the game, named as the
// sound with .save after it, never into the game's volumes or its table.
TEST_F(Rescue, AGamesSoundGoesBesideTheGameNeverIntoIt)
{
    const std::string game = copygame("demoquest", dir);
    ASSERT_EQ(readsong(game + "/sound.002"), READ_OK);
    setvoice(1, {mknote(1, 12, 5, 32)});
    ed.file.saved = FALSE;
    const auto before = gamefiles(game);
    testing::internal::CaptureStderr();
    EXPECT_EQ(endby(SIGTERM), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(game + "/sound.002.save"), std::string::npos) << said;
    auto after = gamefiles(game);
    EXPECT_EQ(after["sound.002.save"], songbytes());
    after.erase("sound.002.save");
    EXPECT_EQ(after, before);
}

// Where the place beside the file takes no file, the song goes on to the
// home directory, then to the start directory; a name too long for the
// ending is cut. Run as an ordinary user, so that a directory of mode 0555
// refuses.
TEST_F(Rescue, WhenItsPlaceFailsTheSongGoesOn)
{
    // 255 bytes, the longest name: "a" and 125 two-byte letters, ".snd".
    std::string longname = "a";
    for (int k = 0; k < 125; k++)
        longname += "\xC3\xA9";
    longname += ".snd";
    std::string cut = "a";
    for (int k = 0; k < 124; k++)
        cut += "\xC3\xA9";
    enum place { SONGDIR, HOME, START, NOWHERE };
    const struct {
        const char* what;
        std::string name;       // the song's file in its directory; empty: no file
        bool songdirwritable, homewritable, startwritable, cwdremoved;
        place where;
        std::string file;
    } cases[] = {
        {"a name too long for its ending", longname, true, true, true, false, SONGDIR, cut + ".save"},
        {"its directory is read-only", "tune.snd", false, true, true, false, HOME, "tune.snd.save"},
        {"untitled in a read-only directory", "", false, true, true, false, HOME, "untitled.save"},
        {"untitled in a directory removed", "", true, true, true, true, HOME, "untitled.save"},
        {"the home directory is read-only too", "tune.snd", false, false, true, false, START, "tune.snd.save"},
        {"every place is read-only", longname, false, false, false, false, NOWHERE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dirs[] = {scratchdir(), scratchdir(), scratchdir()};
        const bool writable[] = {c.songdirwritable, c.homewritable, c.startwritable};
        for (int k = 0; k < 3; k++)
            chmod(dirs[k].c_str(), writable[k] ? 0777 : 0555);
        ASSERT_TRUE(plat_chdir(dirs[SONGDIR]));
        setsongfile(c.name);
        setenv("HOME", dirs[HOME].c_str(), 1);
        strtdir = dirs[START];
        if (c.cwdremoved)
            fs::remove(dirs[SONGDIR]);
        ed.file.saved = FALSE;
        testing::internal::CaptureStderr();
        {
            unprivileged user;
            EXPECT_EQ(endby(SIGTERM), 1);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        for (int k = 0; k < 3; k++) {
            SCOPED_TRACE(dirs[k]);
            std::vector<std::string> names;
            if (fs::exists(dirs[k]))
                for (const auto& e : fs::directory_iterator(dirs[k]))
                    names.push_back(e.path().filename().string());
            EXPECT_EQ(names, k == c.where ? std::vector<std::string>{c.file} : std::vector<std::string>{});
        }
        if (c.where == NOWHERE) {
            EXPECT_NE(said.find("they are lost"), std::string::npos) << said;
            continue;
        }
        const std::string file = dirs[c.where] + "/" + c.file;
        EXPECT_EQ(readfile(file), songbytes());
        EXPECT_NE(said.find("is in " + file), std::string::npos) << said;
    }
}

// A game's song keeps its noise voice in the rescue too.
TEST_F(Rescue, TheNoiseVoiceIsKept)
{
    const bytes drums = {0x08, 0x00, 0x0F, 0x00, 0x11, 0x00, 0x13, 0x00, 0x20, 0x00, 0x10, 0xA6,
                         0xB0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x00, 0x00, 0xE4, 0xF1, 0xFF, 0xFF};
    writefile(path("drums.snd"), drums);
    ASSERT_EQ(readsong("drums.snd"), READ_OK);
    ASSERT_EQ(ed.song.noisevoice.size(), 1u);
    ed.file.saved = FALSE;
    testing::internal::CaptureStderr();
    EXPECT_EQ(endby(SIGTERM), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readfile(path("drums.snd.save")), drums);
}

TEST_F(Rescue, NothingUnsavedJustEnds)
{
    setsongfile("tune.snd");
    ed.file.saved = TRUE;
    EXPECT_EQ(endby(SIGTERM), 0);
    EXPECT_TRUE(fs::is_empty(dir));
}

// A mouse read and a delay notice the signal as a key test does.
TEST_F(Rescue, EveryKindOfPollActs)
{
    setsongfile("a.snd");
    std::raise(SIGTERM);
    EXPECT_THROW(plat_delay(16), headless_exit);
    EXPECT_TRUE(fs::exists(path("a.snd.save")));
    std::raise(SIGTERM);
    uint16_t mx, my;
    uint8_t b;
    EXPECT_THROW(plat_mouse_poll(&mx, &my, &b), headless_exit);
    EXPECT_TRUE(fs::exists(path("a.snd.1.save")));
}

}  // namespace
