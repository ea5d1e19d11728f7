// The virtual clock: time passes only when the program waits or the script
// says the person waits.
#pragma once

#include <cstdint>

void clock_clear();
// Moves the clock forward to t (never back).
void clock_advance_to(uint64_t t);
// The machine stalls for ms: the clock jumps by it at the program's next
// delay or time read.
void clock_stall(uint32_t ms);
// A stall is given and has not happened yet.
bool clock_stalling();
