// The pitch that comes out: playnote of A in octave 1 (id 21) rendered
// offline from the event log through the FM chip and through the speaker.
#include "editor/editor.h"
#include "editor/song/scales.h"
#include "editor/play/sounding.h"
#include "platform/headless/scripting.h"
#include "platform/host/logrender.h"
#include "platform/platform.h"
#include "pitch.h"
#include "wavwrite.h"
#include "sound/sb.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <vector>

namespace {

constexpr unsigned RATE = 48000;

// Plays the note on the FM chip or the speaker, then turns the logged events into samples. The
// note sounds from 0.1 to 1.1 seconds, and the slice returned runs from 0.3 to 0.8, clear of both
// its start and its end.
std::vector<int16_t> render(char fm)
{
    headless_reset();
    ed.device.playdevice = &devices[fm ? DEVICE_FM : DEVICE_SPEAKER];
    if (fm)
        FMReset(machineports());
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
    // The frequency is the number times the chip rate over 2^(20 - block): 577 * 49716 / 65536 is
    // about 437.7 Hz, and one percent allows about 4.4 Hz either way.
    EXPECT_NEAR(fundamental(render(1), RATE), expected, expected / 100);
}

TEST(Render, PitchOfTheSpeaker)
{
    // 391 Hz with one percent either way, the same tolerance as for the chip.
    EXPECT_NEAR(fundamental(render(0), RATE), 391, 3.91);
}

TEST(Render, NoteStartsAtItsTimeAndEndsSilent)
{
    headless_reset();
    ed.device.playdevice = &devices[DEVICE_SPEAKER];
    plat_delay(250);
    playnote(21, 1, 5);
    plat_delay(250);
    playnote(REST, 1, 0);
    std::vector<int16_t> s = render_eventlog(headless_log_lines(), RATE, 100);
    // 250 ms of silence, 250 ms of note and the 100 ms tail asked for make 0.6 seconds, or 28800
    // samples.
    ASSERT_EQ(s.size(), RATE * 6 / 10);
    auto loud = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; i++)
            if (s[i] != 0)
                return true;
        return false;
    };
    EXPECT_FALSE(loud(0, RATE / 4));
    // The note must be heard within 10 samples of its start at sample 12000, about a fifth of a
    // millisecond.
    EXPECT_TRUE(loud(RATE / 4, RATE / 4 + 10));
    // Silence means samples of exactly zero from the rest onwards, so a fading or constant level
    // would fail.
    EXPECT_FALSE(loud(RATE / 2, s.size()));
}

TEST(Render, WavFileHoldsTheSamples)
{
    std::string path = std::string(BUILD_DIR) + "/render_test.wav";
    // Both ends of the 16-bit range are included, so clipping or a wrong sign would show.
    std::vector<int16_t> s = {0, 1000, -1000, 32767, -32768};
    ASSERT_TRUE(write_wav(path, s, RATE));
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    // There is room for more than the five samples written, so surplus ones would be read and fail
    // the comparison; the vector is then cut to the count read.
    std::vector<int16_t> back(8);
    back.resize(size_t(sf_read_short(f, back.data(), sf_count_t(back.size()))));
    sf_close(f);
    std::remove(path.c_str());
    EXPECT_EQ(info.samplerate, int(RATE));
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(back, s);
}

TEST(Render, WavFileThatCannotBeCreated)
{
    EXPECT_FALSE(write_wav(std::string(BUILD_DIR) + "/no/such/dir/x.wav", {0}, RATE));
}

} // namespace
