// The command line of the program users run: an optional song to open.
#include "platform/host/cmdline.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"

#include <string>

// Carries the file name from sdl_commandline, which must run first, to plat_startup_song; empty
// means no file was named.
static std::string song;

static const cmdline_program EDITOR = {"vexitune", "vexitune [OPTIONS] [FILE]", R"(
An editor for the sound resources of Sierra's Adventure Game Interpreter:
three tone voices of notes, played through one of three sound devices: the
emulated FM chip (AdLib, Sound Blaster), the PC speaker, or the PCjr/Tandy
tone chip the games themselves sounded on.

The window opens at the largest whole scale of the 320x200 screen that fits
in three quarters of the desktop. It can be resized, down to 320x200: the
screen is then shown at the largest whole scale that fits, with black bars
around it, its pixels crisp. F11 shows it full screen.

  FILE          an AGI sound file to open, as the Open command would; the
                Open and Save As dialogs start in its directory
  -h, --help    this text
  --version     the program's version

The data files cel1.dat and bckpic.dat are read from the program's own
directory, else from ../share/vexitune beside it (an installed program),
and only when neither has them from the current directory.

Keys, mouse and files: see vexitune(1).
)"};

void sdl_commandline(int argc, char** argv)
{
    // Whatever the parser hands back is taken as a file name, with no look at its kind.
    for (const cmdline_arg& arg : cmdline_parse(EDITOR, {}, argc, argv)) {
        // A name kept from an earlier turn means a second file: given "a b", the first turn stores
        // a and the second finds it and ends the program with status 2, so b never replaces it.
        if (!song.empty())
            cmdline_bad(EDITOR, "one file at a time");
        song = arg.value;
    }
}

std::string plat_startup_song()
{
    // Returns a copy and leaves the stored name in place, so asking again gives the same answer.
    return song;
}
