// What playnote sends to the FM chip and to the PC speaker.
#include "editor/play/sounding.h"

#include "editor/editor.h"
#include "platform/headless/scripting.h"
#include "soundlog.h"

#include <gtest/gtest.h>

using strings = std::vector<std::string>;

namespace {

// The expected events are matched whole and in order, so an extra write to the chip fails a case
// as surely as a missing one.
struct notecase {
    int id, voice, vol;
    strings events;
};

// The reset comes first so that the log holds only what this one call of playnote did.
strings play(size_t device, const notecase& c)
{
    headless_reset();
    ed.device.playdevice = &devices[device];
    playnote(int8_t(c.id), int8_t(c.voice), int8_t(c.vol));
    return soundevents(headless_log_lines());
}

TEST(PlayNote, FMStrikesTheNoteAgainAtItsVolume)
{
    // For id 0, b0=00 releases the key, a0=57 sets the low pitch byte, and b0=2d sets the key-on
    // bit, block 3 and high pitch bits 1. The level goes to 43, 44 or 45 by voice, and a louder
    // note gets a smaller value. Id 60 and volume 0 leave only the release.
    const notecase cases[] = {
        {0, 1, 5, {"b0=00", "a0=57", "b0=2d", "43=01"}},
        {21, 2, 3, {"b1=00", "a1=41", "b1=32", "44=04"}},
        {59, 3, 1, {"b2=00", "a2=87", "b2=3e", "45=10"}},
        {37, 1, 4, {"b0=00", "a0=6b", "b0=39", "43=02"}},
        {60, 2, 5, {"b1=00"}},
        {12, 3, 0, {"b2=00"}},
    };
    for (const notecase& c : cases)
        EXPECT_EQ(play(DEVICE_FM, c), c.events) << "id " << c.id << " voice " << c.voice << " vol " << c.vol;
}

TEST(PlayNote, SpeakerRestartsOneToneForAnyVoice)
{
    // Volume only decides whether there is a tone: id 21 at volume 1 still gives 391.
    const notecase cases[] = {
        {0, 1, 5, {"speaker off", "speaker 116"}},
        {9, 2, 5, {"speaker off", "speaker 195"}},
        {21, 3, 1, {"speaker off", "speaker 391"}},
        {27, 1, 5, {"speaker off", "speaker 554"}},
        {39, 2, 5, {"speaker off", "speaker 1101"}},
        {59, 1, 5, {"speaker off", "speaker 3531"}},
        {60, 1, 5, {"speaker off"}},
        {12, 3, 0, {"speaker off"}},
    };
    for (const notecase& c : cases)
        EXPECT_EQ(play(DEVICE_SPEAKER, c), c.events) << "id " << c.id << " voice " << c.voice << " vol " << c.vol;
}

TEST(PlayNote, SpeakerSilencedByAnotherVoice)
{
    headless_reset();
    ed.device.playdevice = &devices[DEVICE_SPEAKER];
    playnote(21, 1, 5);
    // There is no reset between the calls: voice 3 has nothing to play, yet it stops the tone
    // voice 1 started.
    playnote(60, 3, 0);
    EXPECT_EQ(soundevents(headless_log_lines()),
              (strings{"speaker off", "speaker 391", "speaker off"}));
}

} // namespace
