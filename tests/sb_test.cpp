// The FM driver's register writes and port accesses, read from the
// headless event log, and the chip test against the emulated chip.
#include "sound/sb.h"

#include "platform/headless/ports.h"
#include "platform/headless/scripting.h"
#include "soundlog.h"

#include <gtest/gtest.h>

#include <functional>

using strings = std::vector<std::string>;

namespace {

// The reset comes before f, so the strings returned are f's own register writes and not those of
// an earlier case.
strings run(const std::function<void()>& f)
{
    headless_reset();
    f();
    return soundevents(headless_log_lines());
}

struct registercase {
    const char* name;
    std::function<void()> call;
    strings writes;
};

TEST(FMDriver, RegisterSequences)
{
    // FMKeyOn splits the frequency number: 577 is 0x241, so 41 goes to a1, and b1 gets the key-on
    // bit 0x20, octave 5 shifted left by two (0x14) and the top bits 2, together 0x36. Voice 2 has
    // operator offsets 2 and 5, voice 4 has 9 and 0xc. FMSetVolume writes the second operator
    // only, register 0x40 plus 4 for voice 1, and 0x13F arrives as 3f.
    const registercase cases[] = {
        {"FMKeyOn(1, 577, 5)", [] { FMKeyOn(machineports(), 1, 577, 5); }, {"a1=41", "b1=36"}},
        {"FMKeyOn(0, 343, 3)", [] { FMKeyOn(machineports(), 0, 343, 3); }, {"a0=57", "b0=2d"}},
        {"FMKeyOn(8, 1023, 7)", [] { FMKeyOn(machineports(), 8, 1023, 7); }, {"a8=ff", "b8=3f"}},
        {"FMSetVoice(2, default)", [] { FMSetVoice(machineports(), 2, &defaultinstrument); },
         {"22=22", "25=21", "42=59", "45=3f", "62=ff", "65=ff", "82=03", "85=0f", "e2=02",
          "e5=00", "c2=00"}},
        {"FMSetVoice(4, default)", [] { FMSetVoice(machineports(), 4, &defaultinstrument); },
         {"29=22", "2c=21", "49=59", "4c=3f", "69=ff", "6c=ff", "89=03", "8c=0f", "e9=02",
          "ec=00", "c4=00"}},
        {"FMSetVolume(1, 8)", [] { FMSetVolume(machineports(), 1, 8); }, {"44=08"}},
        {"FMSetVolume(6, 0x13F)", [] { FMSetVolume(machineports(), 6, 0x13F); }, {"53=3f"}},
        {"FMKeyOff(2)", [] { FMKeyOff(machineports(), 2); }, {"b2=00"}},
    };
    for (const registercase& c : cases)
        EXPECT_EQ(run(c.call), c.writes) << c.name;
}

// A register write is: select, six ignored status reads, the value,
// thirty-five ignored status reads.
TEST(FMDriver, WriteFMPausesWithStatusReads)
{
    headless_reset();
    WriteFM(machineports(), 0xA0, 0x57);
    strings accesses;
    // The text up to the first space is dropped and twelve characters kept, the exact length of
    // "portread 388", so nothing after a read's port is compared.
    for (const std::string& line : headless_log_lines())
        accesses.push_back(line.substr(line.find(' ') + 1, 12));
    strings expected = {"port 388 a0"};
    expected.insert(expected.end(), 6, "portread 388");
    expected.push_back("port 389 57");
    expected.insert(expected.end(), 35, "portread 388");
    EXPECT_EQ(accesses, expected);
}

TEST(FMDriver, ResetClearsEveryRegisterThenLoadsThreeVoices)
{
    strings w = run([] { FMReset(machineports()); });
    // 245 clears, two single writes, then eleven writes for each of three voices, starting at 247,
    // 258 and 269. The assertion ends the test before a shorter list could be indexed.
    ASSERT_EQ(w.size(), 245u + 2 + 33);
    for (int reg = 0x01; reg <= 0xF5; reg++) {
        char text[8];
        std::snprintf(text, sizeof text, "%02x=00", reg);
        ASSERT_EQ(w[reg - 1], text);
    }
    EXPECT_EQ(w[245], "01=20");
    EXPECT_EQ(w[246], "bd=20");
    EXPECT_EQ(w[247], "20=22");
    EXPECT_EQ(w[257], "c0=00");
    EXPECT_EQ(w[258], "21=22");
    EXPECT_EQ(w[279], "c2=00");
}

TEST(FMDriver, ChipTestFindsTheEmulatedChip)
{
    headless_reset();
    EXPECT_EQ(AdlibExists(machineports()), 1);
    // The test leaves the timers stopped and the flags clear, so it passes
    // again.
    EXPECT_EQ(ReadFM(machineports()) & 0xE0, 0x00);
    EXPECT_EQ(AdlibExists(machineports()), 1);
}

TEST(FMDriver, ChipTestFailsOnAnOpenBus)
{
    headless_reset();
    ports_set_card(false);
    // Every bit reads as set, including the top three, which the test above finds clear when a
    // chip answers.
    EXPECT_EQ(ReadFM(machineports()), 0xFF);
    EXPECT_EQ(AdlibExists(machineports()), 0);
    ports_clear();
}

} // namespace
