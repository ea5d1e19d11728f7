#include "platform/headless/clock.h"

#include <string>

#include "platform/headless/delivery.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

static uint64_t now;
static uint32_t stall;  // a stall to come, in ms

uint64_t headless_now_ms()
{
    return now;
}

void clock_clear()
{
    now = 0;
    stall = 0;
}

void clock_stall(uint32_t ms)
{
    stall = ms;
}

bool clock_stalling()
{
    return stall != 0;
}

static void stalled()
{
    if (!stall)
        return;
    headless_log("stall " + std::to_string(stall));
    now += stall;
    stall = 0;
    delivery_time_passed();
}

void clock_advance_to(uint64_t t)
{
    if (t > now)
        now = t;
}

// A delay returns at once with the clock moved on, so a long song replays in
// a moment and always the same way.
void plat_delay(unsigned ms)
{
    plat_end_signal_check();
    stalled();
    headless_log("delay " + std::to_string(ms));
    now += ms;
    delivery_time_passed();
}

uint32_t plat_millis()
{
    stalled();
    return static_cast<uint32_t>(now);
}
