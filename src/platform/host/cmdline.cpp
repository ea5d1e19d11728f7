/*
 * Splits argv into options and operands, and makes a failed write to stdout show in the exit
 * status. Parsing stores the program's name for messages and registers an exit handler once, which
 * closes stdout when the process exits. A failed print of the help or version leaves its errno in
 * a shared variable for that handler.
 */
#include "platform/host/cmdline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static const char* programname = "vexitune";
static int writeerror;  // why the help or the version could not be written

// At the end of the process: what stdout holds must reach its file, or the
// status says it did not (a full disk, a closed descriptor).
static void closestdout()
{
    const bool failed = std::ferror(stdout) != 0;
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    if (closed && !failed)
        return;
    // Started with stdout closed and nothing written: nothing was lost.
    if (!failed && errno == EBADF)
        return;
    // When fclose succeeds, an earlier failure has left only the stream's error flag, so the
    // reason comes from writeerror; 0 means it is not known and the message ends without one.
    const int err = closed ? writeerror : errno;
    std::fprintf(stderr, "%s: cannot write to standard output%s%s\n", programname, err ? ": " : "",
                 err ? std::strerror(err) : "");
    // This runs inside exit already, and calling exit again from an atexit handler is undefined.
    _exit(1);
}

void cmdline_bad(const cmdline_program& program, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\nUsage: %s\n", program.name, message.c_str(), program.synopsis);
    std::exit(2);
}

static const cmdline_option* findoption(const std::vector<cmdline_option>& options, const std::string& name)
{
    for (const cmdline_option& o : options)
        if (name == o.name)
            return &o;
    return nullptr;
}

std::vector<cmdline_arg> cmdline_parse(const cmdline_program& program, const std::vector<cmdline_option>& options,
                                       int argc, char** argv)
{
    programname = program.name;
    static bool watching = false;
    if (!watching)
        std::atexit(closestdout);
    watching = true;

    std::vector<cmdline_arg> args;
    bool optionsend = false;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        // A lone "-" and an empty argument are shorter than two characters and so count as
        // operands.
        if (optionsend || arg.size() < 2 || arg[0] != '-') {
            args.push_back({"", arg});
            continue;
        }
        if (arg == "--") {
            optionsend = true;
        } else if (arg == "-h" || arg == "--help") {
            if (std::printf("Usage: %s\n%s", program.synopsis, program.help) < 0)
                writeerror = errno;
            std::exit(0);
        } else if (arg == "--version") {
            if (std::printf("%s %s\n", program.name, VEXITUNE_VERSION) < 0)
                writeerror = errno;
            std::exit(0);
        } else {
            const size_t equals = arg.find('=');
            // "--rate=5" splits into "--rate" and "5"; with a single dash, "-r=5" is looked up
            // whole as a name.
            const bool joined = arg.compare(0, 2, "--") == 0 && equals != std::string::npos;
            const std::string name = joined ? arg.substr(0, equals) : arg;
            const cmdline_option* option = findoption(options, name);
            if (!option)
                cmdline_bad(program, "unknown option " + name);
            if (!option->takesvalue && joined)
                cmdline_bad(program, name + " takes no value");
            // The separate form takes the next argument whatever it looks like, even one starting
            // with a dash; ++i also keeps the loop from reading it again.
            std::string value;
            if (joined)
                value = arg.substr(equals + 1);
            else if (option->takesvalue && ++i == argc)
                cmdline_bad(program, name + " needs a value");
            else if (option->takesvalue)
                value = argv[i];
            args.push_back({name, value});
        }
    }
    return args;
}
