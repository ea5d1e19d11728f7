// The replay tool's command line: the same program as the editor, run in a
// given directory with its input read from a script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/delivery.h"
#include "platform/headless/eventlog.h"
#include "platform/headless/ports.h"
#include "platform/headless/session.h"
#include "platform/host/cmdline.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

// Absolute path given with --song, set by plat_start and handed out by plat_startup_song; empty
// without the option.
static std::string startsong;

// The help text doubles as the reference for the script language, so its key names and ranges have
// to agree with parse_script. The upper limits for hold (1000000) and for wait and stall
// (100000000) appear only in the parser.
static const cmdline_program REPLAY = {"vexitune-replay", "vexitune-replay [OPTIONS] RUNDIR SCRIPT OUTDIR", R"(
Runs the editor with a virtual screen, a virtual clock and input read from
SCRIPT, as a person at the keyboard and mouse would give it. The program runs
in RUNDIR and reads its data files cel1.dat and bckpic.dat there; OUTDIR is
created and gets events.log and the screenshots. SCRIPT, OUTDIR and FILE
may be relative to the directory the tool is started in.

  --song FILE   the program opens this song as `vexitune FILE` does, and
                changes to its directory, where the Open and Save As
                dialogs start
  --no-fm       the machine has no FM card (port reads give 0xFF): the
                program plays through the PC speaker
  -h, --help    this text
  --version     the program's version

Script, one action per line (blank lines and lines starting with # are
skipped):
  key K         press a key: a name (esc enter backspace tab space
                ctrl-a..ctrl-z), one character (key a, key 5), a character
                code of two or more digits (key 27, key 08), or an extended
                key name (see ext)
  ext K         press an extended key (0, then the scan code): a scan code
                (ext 59) or f1..f12 left right up down home end ins del
                pgup pgdn alt-a..alt-z alt-0..alt-9
  type TEXT     type the rest of the line, one key at a time
  burst K K...  press several keys at once: all go into the BIOS buffer
                together (it holds 15, extra keys are lost)
  move X Y      move the pointer to pixel X (0-319), Y (0-199)
  down          press the left button
  up            release it
  click X Y     move, down and up, as three actions
  wheel N       turn the mouse wheel N notches where the pointer is: 1 to
                100 towards the person (down), -1 to -100 away (up)
  hold N        keep the pointer and buttons as they are for N mouse reads
  wait N        do nothing for N ms of virtual time
  stall N       the machine stalls: the clock jumps N ms at the program's
                next delay or clock reading
  shot NAME     save the screen as OUTDIR/NAME (PNG, 320x200)
  expect-exit N the program must end by itself with status N (last line)

Each action is given only after the program has taken the previous one (read
the key, read the mouse, seen the time pass) and then polled again. A
screenshot waits until the graphics mode is on; after keys it waits until the
program looks at the keyboard again, so that it shows the key's command done.

Exit status: with expect-exit, 0 when the program ended with that status;
without it, the program's own status. 1 when the program ends before the
script is used up, waits for input after it is used up, or does not take an
action; 2 for a bad command line or script (with its line number). Every
event is logged in OUTDIR/events.log as "<virtual ms> <event>".
)"};

// Reads in binary mode so that the parser gets the bytes unchanged; the carriage returns of a CRLF
// script are dropped there, when each line is trimmed.
static std::string readscript(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        cmdline_bad(REPLAY, "cannot read the script " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Turns the command line into a prepared run. The order matters: relative paths are made absolute
// and the script is read while the starting directory is still current, and only then does the
// tool enter RUNDIR.
void plat_start(int argc, char** argv)
{
    std::vector<std::string> paths;
    for (const cmdline_arg& arg : cmdline_parse(REPLAY, {{"--song", true}, {"--no-fm", false}}, argc, argv)) {
        // Resolved before the change to RUNDIR: started in /work, a song given as a/../b becomes
        // /work/b. The --no-fm choice below lasts until the next ports_clear, which puts the card
        // back.
        if (arg.option == "--song")
            startsong = fs::absolute(arg.value).lexically_normal().string();
        else if (arg.option == "--no-fm")
            ports_set_card(false);
        else
            paths.push_back(arg.value);
    }
    if (paths.size() != 3)
        cmdline_bad(REPLAY, "expected RUNDIR SCRIPT OUTDIR");
    const std::string& scriptpath = paths[1];
    std::vector<script_event> events;
    // The whole script is parsed before OUTDIR is created, so a mistake in it ends the tool with
    // status 2 and leaves no output behind. The message has the form path:line: text.
    try {
        events = parse_script(readscript(scriptpath));
    } catch (const script_error& e) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptpath.c_str(), e.line, e.what());
        std::exit(2);
    }
    std::error_code err;
    // OUTDIR is made absolute because the log and the screenshots must not land relative to
    // RUNDIR.
    const fs::path outdir = fs::absolute(paths[2]).lexically_normal();
    fs::create_directories(outdir, err);
    // An OUTDIR that exists already is no error, and its events.log is overwritten. Once the file
    // is open, headless_log stops collecting lines in memory, so it is opened before the session
    // starts.
    if (err || !eventlog_to_file((outdir / "events.log").string()))
        cmdline_bad(REPLAY, "cannot write into " + outdir.string());
    if (!plat_chdir(paths[0]))
        cmdline_bad(REPLAY, "cannot enter " + paths[0]);
    session_set_outdir(outdir.string());
    session_replay();
    // Only queues the events; delivery_poll hands them out one by one as the program tests keys or
    // reads the mouse.
    delivery_add(events);
}

std::string plat_startup_song()
{
    return startsong;
}
