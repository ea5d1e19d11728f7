// The program's own timeline under SDL. The playback loop keeps its passes
// on a grid with plat_millis and plat_delay: it reads the clock and waits
// the milliseconds left to the next pass end. Two things would reach the
// note onsets if sound were stamped with the moment it is made:
// - the clock is read at some fraction of a millisecond, so "wait the rest"
//   from the moment of the call would end that fraction after the pass end
//   the program meant;
// - the host's scheduler wakes the program from a wait late, by a
//   millisecond or more on a loaded machine.
// So the backend remembers the last point at which the program knew where
// it was on its timeline: a clock reading (planned: the millisecond it
// returned; actual: when it was read) or the end of a delay (planned: the
// end it was meant to have; actual: the wake-up). A delay computed from a
// fresh reading ends exactly on the millisecond the program meant, and
// sound made shortly after either point is stamped at the planned moment
// plus the time since the actual one. The audio stream plays every event a
// fixed latency after its stamp, so a lateness up to PLAN_ABSORB_US is
// absorbed and the onsets keep the grid.
#pragma once

#include <cstdint>

struct planpoint {
    uint64_t planned_us = 0; // where the program believes it is
    uint64_t actual_us = 0;  // when it really got there
    bool reading = false;    // a clock reading (else the end of a delay)
};

// A delay is counted from a clock reading at most this old: the program
// computes its wait right after reading the clock. An older reading, or none
// since the last delay, belongs to something else.
constexpr uint64_t PLAN_FRESH_US = 2000;
// Sound made this long after a point or later is not part of the step the
// point began (a pass makes its sound within a few milliseconds of waking)
// and keeps the moment it was made.
constexpr uint64_t PLAN_STEP_US = 10000;
// The most lateness taken out of a stamp; more than the audio stream's
// latency can hide would place events in samples already played.
constexpr uint64_t PLAN_ABSORB_US = 8000;

// The end, in microseconds, of a delay of ms started at now_us after the
// point last.
uint64_t plan_delay_end(const planpoint& last, uint64_t now_us, unsigned ms);
// The stamp of a sound event made at at_us after the point last.
uint64_t plan_stamp(const planpoint& last, uint64_t at_us);

// The backend's point, kept on the program's thread.
// plat_millis read the clock at now_us.
void sdl_plan_reading(uint64_t now_us);
// A delay of ms starts at now_us: its planned end.
uint64_t sdl_plan_delay(uint64_t now_us, unsigned ms);
// The delay planned to end at end_us returned at woke_us.
void sdl_plan_woke(uint64_t end_us, uint64_t woke_us);
// The stamp of a sound event made at at_us.
uint64_t sdl_plan_stamp(uint64_t at_us);
// When the program last read the clock or woke from a delay.
uint64_t sdl_plan_lastpoint();
