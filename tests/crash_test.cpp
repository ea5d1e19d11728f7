// A crash of the running editor: a fatal signal, a stack overflow or an
// exception that nothing catches writes the song with its unsaved changes
// beside its file, as the end signals do, and the process still ends by the
// signal. Each crash runs in a child process of its own.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

#include "editor/editor.h"
#include "editor/shell/dialogs/opendialog.h"
#include "editor/shell/mainloop.h"
#include "editor/song/soundfile.h"
#include "editorrun.h"
#include "graphics/mode13.h"
#include "platform/headless/scripting.h"
#include "scratchgame.h"
#include "screenfix.h"

namespace {

// Deeper and deeper until the stack is gone.
int overflow(int depth)
{
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    return depth < 0 ? 0 : overflow(depth + 1) + frame[0];
}

// The main loop goes on with the keys; when they are used up the backend
// throws, and the exception leaves the loop with nothing to catch it.
void uncaught(const char* keys) noexcept
{
    headless_script(keys);
    mainloop();
}

class Crash : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The children's crashes are expected: no core files.
        const struct rlimit none = {0, 0};
        setrlimit(RLIMIT_CORE, &none);
        dir = scratchdir();
        boot({}, false);
        setsongfile(dir + "/tune.snd");
        // The key is a change not saved; the pass that took it kept the song.
        EXPECT_FALSE(run("move 100 50\nkey 4\n"));
    }
    void TearDown() override
    {
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT})
            std::signal(sig, SIG_DFL);
    }
    std::string dir;
};

TEST_F(Crash, TheSongIsWrittenAndTheProcessEndsByTheSignal)
{
    const bytes typed = songbytes();
    const struct {
        const char* what;
        std::function<void()> crash;
        int sig;
        const char* file;
    } cases[] = {
        {"SIGSEGV from outside", [] { kill(getpid(), SIGSEGV); }, SIGSEGV, "tune.snd.save"},
        {"SIGBUS from outside", [] { kill(getpid(), SIGBUS); }, SIGBUS, "tune.snd.1.save"},
        {"SIGFPE from outside", [] { kill(getpid(), SIGFPE); }, SIGFPE, "tune.snd.2.save"},
        {"abort", [] { std::abort(); }, SIGABRT, "tune.snd.3.save"},
        {"a stack overflow", [] { overflow(1); }, SIGSEGV, "tune.snd.4.save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(c.crash(), testing::KilledBySignal(c.sig),
                    "the song with its unsaved changes is in " + dir + "/" + c.file);
        EXPECT_EQ(readfile(dir + "/" + c.file), typed);
    }
}

// The exception leaves the main loop after one more key, 2, which made the
// note 42: the song is kept as it stood after that key.
TEST_F(Crash, AnExceptionNothingCatchesKeepsTheSongOfTheLastPass)
{
    EXPECT_EXIT(uncaught("key 2\n"), testing::KilledBySignal(SIGABRT),
                "script used up(.|\n)*the song with its unsaved changes is in " + dir + "/tune.snd.save");
    EXPECT_EQ(readfile(dir + "/tune.snd.save"), songbytes({{mknote(1, 42, 5, 32)}}));
}

// Saved, the song leaves nothing behind a crash; changed again, it is kept
// again, and where a name is taken the next one is used.
TEST_F(Crash, OnlyUnsavedChangesAreWritten)
{
    run("ext f2\n");
    EXPECT_EQ(readfile(dir + "/tune.snd"), songbytes());
    EXPECT_EQ(ed.file.saved, TRUE);
    EXPECT_EXIT(kill(getpid(), SIGSEGV), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_FALSE(std::filesystem::exists(dir + "/tune.snd.save"));
    writefile(dir + "/tune.snd.save", {1, 2, 3});
    EXPECT_FALSE(run("key 7\n"));
    const bytes changed = songbytes();
    EXPECT_EXIT(kill(getpid(), SIGSEGV), testing::KilledBySignal(SIGSEGV), "tune.snd.1.save");
    EXPECT_EQ(readfile(dir + "/tune.snd.save"), (bytes{1, 2, 3}));
    EXPECT_EQ(readfile(dir + "/tune.snd.1.save"), changed);
}

// A game's sound is kept in a loose file beside the game, never in it.
TEST_F(Crash, AGamesSoundIsKeptBesideTheGame)
{
    const std::string game = copygame("demoquest", dir);
    readchosen(game + "/sound.001");
    ASSERT_EQ(ed.file.gamesound, 1);
    EXPECT_FALSE(run("key 7\n"));
    const bytes changed = songbytes();
    ASSERT_NE(changed, gamesoundbytes(game, 1));
    const auto before = gamefiles(game);
    EXPECT_EXIT(kill(getpid(), SIGSEGV), testing::KilledBySignal(SIGSEGV),
                "the song with its unsaved changes is in " + game + "/sound.001.save");
    auto after = gamefiles(game);
    EXPECT_EQ(after["sound.001.save"], changed);
    after.erase("sound.001.save");
    EXPECT_EQ(after, before);
}

}  // namespace
