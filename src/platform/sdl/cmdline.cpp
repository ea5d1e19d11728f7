// The command line of the program users run: an optional song to open.
#include "platform/platform.h"
#include "platform/sdl/backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

static std::string song;

static const char* const USAGE = "Usage: vexitune [FILE]\n";

static const char* const HELP = R"(
An editor for the sound resources of Sierra's Adventure Game Interpreter:
three tone voices of notes, played through an emulated FM chip or the PC
speaker, in a window of its own.

  FILE        an AGI sound file to open, as the Open command would
  --help      this text
  --version   the program's version

Keys, mouse and files: see vexitune(1).
)";

void sdl_commandline(int argc, char** argv)
{
    bool options = true;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (options && arg == "--help") {
            std::fputs(USAGE, stdout);
            std::fputs(HELP, stdout);
            std::exit(0);
        } else if (options && arg == "--version") {
            std::printf("vexitune %s\n", VEXITUNE_VERSION);
            std::exit(0);
        } else if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "vexitune: unknown option %s\n%s", arg.c_str(), USAGE);
            std::exit(2);
        } else if (song.empty()) {
            song = arg;
        } else {
            std::fprintf(stderr, "vexitune: one file at a time\n%s", USAGE);
            std::exit(2);
        }
    }
}

std::string plat_startup_song()
{
    return song;
}
