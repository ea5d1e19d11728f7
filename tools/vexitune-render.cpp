// vexitune-render: the sound of a replay. Reads the event log the replay
// tool wrote and renders what the FM chip and the PC speaker played into
// a WAV file, so a test or a person can listen to it. The tone chip's
// bytes (port C0) are rendered too.
#include "platform/host/logrender.h"
#include "wavwrite.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

static int usage()
{
    std::fprintf(stderr,
                 "usage: vexitune-render EVENTS.LOG OUT.WAV [--rate HZ] [--tail MS]\n"
                 "Renders the FM chip, PC speaker and tone chip events of a replay's event log\n"
                 "as 16-bit mono WAV (default 48000 Hz, 500 ms after the last event).\n");
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    unsigned rate = 48000, tail = 500;
    for (int i = 3; i < argc; i++) {
        if (!std::strcmp(argv[i], "--rate") && i + 1 < argc)
            rate = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--tail") && i + 1 < argc)
            tail = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else
            return usage();
    }
    if (rate < 8000 || rate > 192000)
        return usage();
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "vexitune-render: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (!write_wav(argv[2], render_eventlog(lines, rate, tail), rate)) {
        std::fprintf(stderr, "vexitune-render: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
