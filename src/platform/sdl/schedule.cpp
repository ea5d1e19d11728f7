/*
 * Delay ends and sound stamps are both worked out from one shared point, which each clock reading
 * or finished delay replaces.
 */
#include "platform/sdl/schedule.h"

#include <algorithm>

uint64_t plan_delay_end(const planpoint& last, uint64_t now_us, unsigned ms)
{
    uint64_t wait = uint64_t(ms) * 1000;
    // A reading at 5300 plans 5000, so a 10 ms delay begun at 5400 ends at 15000, not 15400.
    if (last.reading && now_us - last.actual_us <= PLAN_FRESH_US)
        return last.planned_us + wait;
    return now_us + wait;
}

// Sound is made on the program's thread after its last point, so at_us is
// never before it.
uint64_t plan_stamp(const planpoint& last, uint64_t at_us)
{
    if (at_us - last.actual_us >= PLAN_STEP_US)
        return at_us;
    // The subtraction is unsigned, so actual must not precede planned; waking 12 ms late takes off
    // only 8.
    return at_us - std::min(last.actual_us - last.planned_us, PLAN_ABSORB_US);
}

static planpoint point;

void sdl_plan_reading(uint64_t now_us)
{
    point = {now_us / 1000 * 1000, now_us, true};
}

uint64_t sdl_plan_delay(uint64_t now_us, unsigned ms)
{
    return plan_delay_end(point, now_us, ms);
}

void sdl_plan_woke(uint64_t end_us, uint64_t woke_us)
{
    point = {end_us, woke_us, false};
}

uint64_t sdl_plan_stamp(uint64_t at_us)
{
    return plan_stamp(point, at_us);
}

uint64_t sdl_plan_lastpoint()
{
    return point.actual_us;
}
