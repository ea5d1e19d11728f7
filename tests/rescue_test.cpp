// Ended from outside: a signal is acted on at the next poll, and a song
// with unsaved changes is kept in a new file beside its own.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "dialogfix.h"
#include "editor/shell/rescue.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/mode13.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "screenfix.h"

namespace fs = std::filesystem;

namespace {

class Rescue : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        plat_catch_end_signals(rescuesong);
        setvoice(1, {mknote(1, 12, 5, 32), mknote(1, 14, 2, 8)});
        saved = FALSE;
    }
    void TearDown() override
    {
        for (int sig : {SIGTERM, SIGHUP, SIGINT})
            std::signal(sig, SIG_DFL);
        DialogTest::TearDown();
    }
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
    const struct { int sig; const char* name; const char* file; } cases[] = {
        {SIGTERM, "tune.snd", "tune.snd.1.save"},
        {SIGHUP, "tune.snd", "tune.snd.2.save"},
        {SIGINT, "", "untitled.save"},
        {SIGTERM, "", "untitled.1.save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fname = c.name;
        saved = FALSE;
        testing::internal::CaptureStderr();
        EXPECT_EQ(endby(c.sig), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(readfile(path(c.file)), songbytes());
        EXPECT_NE(said.find(path(c.file)), std::string::npos) << said;
    }
    EXPECT_EQ(readfile(path("tune.snd")), (bytes{1, 2, 3}));
    EXPECT_EQ(readfile(path("tune.snd.save")), (bytes{4, 5}));
}

// A game's song keeps its noise voice in the rescue too.
TEST_F(Rescue, TheNoiseVoiceIsKept)
{
    const bytes drums = {0x08, 0x00, 0x0F, 0x00, 0x11, 0x00, 0x13, 0x00, 0x20, 0x00, 0x10, 0xA6,
                         0xB0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x00, 0x00, 0xE4, 0xF1, 0xFF, 0xFF};
    writefile(path("drums.snd"), drums);
    ASSERT_EQ(readsong("drums.snd"), READ_OK);
    ASSERT_EQ(noisevoice.size(), 1u);
    saved = FALSE;
    testing::internal::CaptureStderr();
    EXPECT_EQ(endby(SIGTERM), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readfile(path("drums.snd.save")), drums);
}

TEST_F(Rescue, NothingUnsavedJustEnds)
{
    fname = "tune.snd";
    saved = TRUE;
    EXPECT_EQ(endby(SIGTERM), 0);
    EXPECT_TRUE(fs::is_empty(dir));
}

// A mouse read and a delay notice the signal as a key test does.
TEST_F(Rescue, EveryKindOfPollActs)
{
    fname = "a.snd";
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
