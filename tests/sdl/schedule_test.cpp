// The rules of the program's timeline under SDL: where a delay ends and how
// sound made after a clock reading or a delay is stamped.
#include "platform/sdl/schedule.h"

#include <gtest/gtest.h>

namespace {

TEST(Schedule, DelayEnds)
{
    struct {
        const char* what;
        planpoint last;
        uint64_t now;
        unsigned ms;
        uint64_t end;
    } cases[] = {
        // The pass grid: read at 40.730 ms, 16 ms to wait to the pass end at 56.
        {"computed from a reading ends on its millisecond", {40000, 40730, true}, 40731, 16, 56000},
        {"the clock moved on to the next millisecond meanwhile", {40000, 40990, true}, 41010, 15, 55000},
        {"a reading as old as counts", {40000, 40100, true}, 42100, 16, 56000},
        {"a reading older than that belongs to something else", {40000, 40100, true}, 42101, 16, 58101},
        {"after a delay: the whole wait from now", {56000, 56400, false}, 56410, 100, 156410},
        {"no reading yet", {}, 1500, 1, 2500},
        {"nothing left to wait", {40000, 40730, true}, 40731, 0, 40000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plan_delay_end(c.last, c.now, c.ms), c.end) << c.what;
}

TEST(Schedule, SoundStamps)
{
    struct {
        const char* what;
        planpoint last;
        uint64_t at;
        uint64_t stamp;
    } cases[] = {
        {"woken on time", {56000, 56000, false}, 56043, 56043},
        {"woken late: on the planned end plus the time since waking", {56000, 59500, false}, 59543, 56043},
        {"after a reading: on its millisecond", {40000, 40730, true}, 40775, 40045},
        {"lateness beyond what the stream hides is taken out only up to that",
         {56000, 56000 + PLAN_ABSORB_US + 3000, false}, 56000 + PLAN_ABSORB_US + 3100, 59100},
        {"the last event of the step", {56000, 59500, false}, 59500 + PLAN_STEP_US - 1,
         56000 + PLAN_STEP_US - 1},
        {"made long after the point: its own moment", {56000, 59500, false},
         59500 + PLAN_STEP_US, 59500 + PLAN_STEP_US},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plan_stamp(c.last, c.at), c.stamp) << c.what;
}

// Through the backend's own point: a playback pass read, waited and woken late.
TEST(Schedule, PassOnTheGrid)
{
    sdl_plan_reading(40730);
    uint64_t end = sdl_plan_delay(40731, 16);
    EXPECT_EQ(end, 56000u);
    sdl_plan_woke(end, 57200);
    EXPECT_EQ(sdl_plan_stamp(57210), 56010u);
    // The next pass's wait, not computed from a reading, is a plain one.
    EXPECT_EQ(sdl_plan_delay(57300, 100), 157300u);
}

} // namespace
