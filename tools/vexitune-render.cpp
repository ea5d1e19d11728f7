// vexitune-render: the sound of a replay. Reads the event log the replay
// tool wrote and renders what the FM chip and the PC speaker played into
// a WAV file, so a test or a person can listen to it. The tone chip's
// bytes (port C0) are rendered too.
#include "platform/host/cmdline.h"
#include "platform/host/logrender.h"
#include "wavwrite.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

static const cmdline_program RENDER = {"vexitune-render", "vexitune-render [OPTIONS] EVENTS.LOG OUT.WAV", R"(
Renders the sound of a replay's event log (vexitune-replay writes it) as a
16-bit mono WAV file: the three sound devices the editor plays on, the FM
chip, the PC speaker and the PCjr/Tandy tone chip, as their events say.

  --rate HZ     the sample rate, 8000 to 192000 (default 48000)
  --tail MS     the sound kept after the last event, 0 to 600000 ms
                (default 500)
  --force       replace OUT.WAV when it exists
  -h, --help    this text
  --version     the program's version

Exit status: 0 the WAV file was written; 1 the log cannot be read or the
file not written (an existing one is kept without --force); 2 a bad
command line.
)"};

// A whole number from min to max, or a bad command line.
static unsigned number(const cmdline_arg& arg, unsigned long min, unsigned long max)
{
    char* end;
    const unsigned long n = std::strtoul(arg.value.c_str(), &end, 10);
    if (arg.value.empty() || arg.value[0] == '-' || *end || n < min || n > max)
        cmdline_bad(RENDER, arg.option + " takes " + std::to_string(min) + " to " + std::to_string(max) + " (not " +
                                arg.value + ")");
    return static_cast<unsigned>(n);
}

int main(int argc, char** argv)
{
    unsigned rate = 48000, tail = 500;
    bool force = false;
    std::vector<std::string> paths;
    for (const cmdline_arg& arg :
         cmdline_parse(RENDER, {{"--rate", true}, {"--tail", true}, {"--force", false}}, argc, argv)) {
        if (arg.option == "--rate")
            rate = number(arg, 8000, 192000);
        else if (arg.option == "--tail")
            tail = number(arg, 0, 600000);
        else if (arg.option == "--force")
            force = true;
        else
            paths.push_back(arg.value);
    }
    if (paths.size() != 2)
        cmdline_bad(RENDER, "expected EVENTS.LOG OUT.WAV");
    const std::string& log = paths[0];
    const std::string& out = paths[1];
    std::error_code err;
    if (!force && fs::symlink_status(out, err).type() != fs::file_type::not_found) {
        std::fprintf(stderr, "vexitune-render: %s: exists (--force replaces it)\n", out.c_str());
        return 1;
    }
    std::ifstream in(log);
    if (!in) {
        std::fprintf(stderr, "vexitune-render: %s: %s\n", log.c_str(), std::strerror(errno));
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (!write_wav(out, render_eventlog(lines, rate, tail), rate)) {
        std::fprintf(stderr, "vexitune-render: %s: cannot be written\n", out.c_str());
        return 1;
    }
    return 0;
}
