// Hands the script's events to the program the way a person would: one at
// a time, each only after the program has taken the previous one and then
// polled again, and gives up with a clear message when the program waits
// for input the script will never give.
#pragma once

#include <vector>

#include "platform/headless/script.h"

enum class poll_kind { keytest, keyread, mouse };

// Every key test, blocking key read and mouse read calls this before it
// answers.
void delivery_poll(poll_kind kind);
// After the program has read a key code.
void delivery_key_read();
// After a delay of the program moved the clock.
void delivery_time_passed();

// Appends events to the ones still to come.
void delivery_add(const std::vector<script_event>& events);
void delivery_clear();
// Nobody gives input (an offline render of the program playing): a run
// that only lets time pass is never taken to be stuck, however long.
void delivery_unattended();
// The first event that has not been delivered and taken, leaving out a
// final expect-exit; null when the script is used up.
const script_event* delivery_unused();
// The final expect-exit line, or null.
const script_event* delivery_expected_exit();
