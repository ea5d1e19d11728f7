// The pitch that comes out: playnote of A in octave 1 (id 21) rendered
// offline from the event log through the FM chip and through the speaker.
#include "editor/playstate.h"
#include "editor/scales.h"
#include "editor/sounding.h"
#include "platform/headless/scripting.h"
#include "platform/logrender.h"
#include "platform/platform.h"
#include "platform/wavfile.h"
#include "sound/sb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

namespace {

constexpr unsigned RATE = 48000;

double correlation(const std::vector<int16_t>& s, size_t lag)
{
    double sum = 0;
    for (size_t i = 0; i + lag < s.size(); i++)
        sum += double(s[i]) * s[i + lag];
    return sum / double(s.size() - lag);
}

// The fundamental by autocorrelation: the first lag whose correlation
// comes near the best between 50 and 4000 Hz is the period; the peak near
// twenty periods, found the same way, divides it finer.
double fundamental(const std::vector<int16_t>& s)
{
    size_t lo = RATE / 4000, hi = RATE / 50;
    std::vector<double> r(hi + 1);
    double best = 0;
    for (size_t lag = lo; lag <= hi; lag++)
        best = std::max(best, r[lag] = correlation(s, lag));
    size_t period = lo;
    for (size_t lag = lo + 1; lag < hi; lag++)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            period = lag;
            break;
        }
    size_t far = period * 20, peak = far;
    for (size_t lag = far - period / 2; lag <= far + period / 2; lag++)
        if (correlation(s, lag) > correlation(s, peak))
            peak = lag;
    return 20.0 * RATE / double(peak);
}

std::vector<int16_t> render(char fm)
{
    headless_reset();
    sbused = fm;
    if (fm)
        FMReset();
    plat_delay(100);
    playnote(21, 1, 5);
    plat_delay(1000);
    playnote(REST, 1, 0);
    std::vector<int16_t> all = render_eventlog(headless_log_lines(), RATE, 0);
    // Half a second from the middle of the note.
    return std::vector<int16_t>(all.begin() + RATE * 3 / 10, all.begin() + RATE * 8 / 10);
}

TEST(Render, PitchOfTheFMChip)
{
    // Frequency number 577 in block 4 of a 49716 Hz chip.
    double expected = 577 * 49716.0 / (1 << 16);
    EXPECT_NEAR(fundamental(render(1)), expected, expected / 100);
}

TEST(Render, PitchOfTheSpeaker)
{
    EXPECT_NEAR(fundamental(render(0)), 391, 3.91);
}

TEST(Render, NoteStartsAtItsTimeAndEndsSilent)
{
    headless_reset();
    sbused = 0;
    plat_delay(250);
    playnote(21, 1, 5);
    plat_delay(250);
    playnote(REST, 1, 0);
    std::vector<int16_t> s = render_eventlog(headless_log_lines(), RATE, 100);
    ASSERT_EQ(s.size(), RATE * 6 / 10);
    auto loud = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; i++)
            if (s[i] != 0)
                return true;
        return false;
    };
    EXPECT_FALSE(loud(0, RATE / 4));
    EXPECT_TRUE(loud(RATE / 4, RATE / 4 + 10));
    EXPECT_FALSE(loud(RATE / 2, s.size()));
}

TEST(Render, WavFileHoldsTheSamples)
{
    std::string path = std::string(BUILD_DIR) + "/render_test.wav";
    std::vector<int16_t> s = {0, 1000, -1000, 32767, -32768};
    ASSERT_TRUE(write_wav(path, s, RATE));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    ASSERT_EQ(bytes.size(), 44u + 10);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(uint8_t(bytes[24]) | uint8_t(bytes[25]) << 8 | uint8_t(bytes[26]) << 16, int(RATE));
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(uint8_t(bytes[50]) | uint8_t(bytes[51]) << 8, 0x7FFF);
}

} // namespace
