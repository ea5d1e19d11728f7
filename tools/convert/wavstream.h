// A WAV file rendered from an event log as it is written: the samples go to
// the file a piece at a time, so a long song needs no memory for all of
// them.
#pragma once

#include <string>
#include <vector>

// False, with errno set where the system gave a reason, when the file
// cannot be created or written.
bool render_wav(const std::string& path, const std::vector<std::string>& log, unsigned rate, unsigned tail_ms);
