// How a run of the test backend ends and where its files go. The replay
// tool ends the process with a message on stderr; in-process tests get an
// exception instead (see scripting.h).
#pragma once

#include <string>

[[noreturn]] void headless_fail(const std::string& message);
// From now on failures and the program's end finish the process.
void session_replay();
bool session_is_replay();
// Where screenshots go.
void session_set_outdir(const std::string& dir);
// Forgets the screens of the screenshots taken so far.
void session_clear_shots();
// Writes a PNG of the screen into the output directory and logs it.
void headless_shot(const std::string& name);
