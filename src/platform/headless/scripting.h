// In-process scripting of the headless backend, for unit tests: start from
// a fresh machine, give it the person's input in the replay script
// language, run the code under test, then read the event log and the
// framebuffer (plat_framebuffer()).
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown when the code under test waits for input the script will never
// give, or the script cannot be carried out (a screenshot not written).
struct headless_failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown by plat_exit: the code under test ended the program.
struct headless_exit : std::exception {
    int code;
    std::string message;
    explicit headless_exit(int c) : code(c), message("the program ended with status " + std::to_string(c)) {}
    const char* what() const noexcept override { return message.c_str(); }
};

// Black framebuffer in text mode, clock at 0, empty key buffer and log,
// mouse at the centre with its buttons up and default limits, a freshly
// switched-on FM chip, no script.
void headless_reset();
// Adds the lines of a script after the ones still to come. Throws
// script_error (script.h) with the line number for a bad line.
void headless_script(const std::string& text);
// True when every line given has been delivered and taken (a final
// expect-exit aside).
bool headless_script_used();
// The event log so far, one "<ms> <event>" per line.
const std::vector<std::string>& headless_log_lines();
// Where "shot" lines write; the current directory until set.
void headless_set_outdir(const std::string& dir);
// The screen as the "shot NAME" line of the script found it (kept in memory
// besides the PNG). Throws headless_failure when no such shot was taken.
const std::vector<uint8_t>& headless_shot_screen(const std::string& name);
