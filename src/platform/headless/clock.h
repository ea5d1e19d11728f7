// The virtual clock: time passes only when the program waits or the script
// says the person waits.
#pragma once

#include <cstdint>

void clock_clear();
// Moves the clock forward to t (never back).
void clock_advance_to(uint64_t t);
