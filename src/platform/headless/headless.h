// What the parts of the headless backend share: the virtual clock and the
// event log.
#pragma once

#include <cstdint>
#include <string>

// Virtual time in milliseconds since the start of the run.
uint64_t headless_now_ms();
// Appends one line to the event log, prefixed with the virtual time.
void headless_log(const std::string& event);
