// The command line of every Vexitune program, in one style: options before
// or after the operands ("--" ends the options), "--name=value" or
// "--name value", -h and --help print the help and --version the version
// on stdout with status 0, a bad command line says why on stderr with the
// usage line and ends with status 2, and output to stdout that cannot be
// written ends the program with status 1.
#pragma once

#include <string>
#include <vector>

struct cmdline_program {
    const char* name;      // "vexitune-render"
    const char* synopsis;  // "vexitune-render [OPTIONS] EVENTS.LOG OUT.WAV": the usage line
    const char* help;      // what --help prints after the usage line
};

struct cmdline_option {
    const char* name;  // "--rate"
    bool takesvalue;
};

// One argument: an option with its value ("" for one that takes none), or an
// operand (option empty).
struct cmdline_arg {
    std::string option;
    std::string value;
};

// The arguments in their order, options checked against the program's.
// Ends the process for -h, --help, --version and a bad command line; from
// here on a failed write to stdout ends the process with status 1.
std::vector<cmdline_arg> cmdline_parse(const cmdline_program& program, const std::vector<cmdline_option>& options,
                                       int argc, char** argv);

// A bad command line: "NAME: message" and the usage line on stderr, status 2.
[[noreturn]] void cmdline_bad(const cmdline_program& program, const std::string& message);
