// Time on the host's steady clock.
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/schedule.h"

#include <chrono>

// Fixed during static initialisation, so readings count up from about program start.
static const auto start = std::chrono::steady_clock::now();

uint64_t sdl_micros()
{
    auto since = std::chrono::steady_clock::now() - start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

uint32_t plat_millis()
{
    uint64_t now = sdl_micros();
    sdl_plan_reading(now);
    sdl_trace_timing();
    // The cast wraps to 0 after 2^32 ms, about 49.7 days; unsigned subtraction still gives the
    // right gap across it.
    return static_cast<uint32_t>(now / 1000);
}
