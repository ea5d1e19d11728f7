#include "platform/headless/session.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/headless/delivery.h"
#include "platform/headless/headless.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "platform/host/pngwrite.h"
#include "platform/host/posixdirs.h"

static bool replay;
static std::string outdir = ".";
// In-process runs keep each screenshot's screen for the test to look at.
static std::map<std::string, std::vector<uint8_t>> shots;

static void logchdir(const std::string& path)
{
    headless_log("chdir " + path);
}

// The run directory is entered before this; later changes of directory are
// the program's own and go into the event log.
void session_replay()
{
    replay = true;
    posixdirs_watch(logchdir);
}

bool session_is_replay()
{
    return replay;
}

void session_set_outdir(const std::string& dir)
{
    outdir = dir;
}

void headless_shot(const std::string& name)
{
    const std::string path = outdir + "/" + name;
    if (!png_write_screen(path, plat_framebuffer()))
        headless_fail("cannot write the screenshot " + path);
    if (!replay)
        shots[name].assign(plat_framebuffer(), plat_framebuffer() + SCREEN_W * SCREEN_H);
    headless_log("screenshot " + name);
}

void session_clear_shots()
{
    shots.clear();
}

const std::vector<uint8_t>& headless_shot_screen(const std::string& name)
{
    const auto found = shots.find(name);
    if (found == shots.end())
        throw headless_failure("no screenshot " + name + " was taken");
    return found->second;
}

void headless_fail(const std::string& message)
{
    headless_log("failed " + message);
    if (!replay)
        throw headless_failure(message);
    std::fprintf(stderr, "vexitune-replay: %s\n", message.c_str());
    std::exit(1);
}

// The replay tool's status: a script that is not used up or an exit status
// other than the one expected is a failure; otherwise the program's own.
void plat_exit(int code)
{
    headless_log("exit " + std::to_string(code));
    if (!replay)
        throw headless_exit(code);
    if (const script_event* e = delivery_unused())
        headless_fail("the program ended (status " + std::to_string(code) + ") before script line " +
                      std::to_string(e->line) + " (" + e->text + ") was used");
    if (const script_event* e = delivery_expected_exit()) {
        if (static_cast<int>(e->count) != code)
            headless_fail("the program ended with status " + std::to_string(code) + ", script line " +
                          std::to_string(e->line) + " expects " + std::to_string(e->count));
        std::exit(0);
    }
    std::exit(code);
}
