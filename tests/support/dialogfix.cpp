/*
 * Gives a dialog test its own machine, song and directories. SetUp loads the art, resets song and
 * machine and moves into a scratch directory. The test then runs scripts and reads the screenshots
 * they leave in a second one, and TearDown moves back. The free functions make song files and
 * script lines.
 */
#include "dialogfix.h"

#include <sys/stat.h>

#include "graphics/mode13.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "pngread.h"
#include "screenfix.h"

void DialogTest::SetUp()
{
    // The data files are read from a copy the user a permission test
    // switches to can reach: the build directory may be closed to it.
    const std::string art = scratchdir();
    chmod(art.c_str(), 0755);
    for (const char* name : {"/cel1.dat", "/bckpic.dat"})
        writefile(art + name, readfile(BUILD_DIR + std::string(name)));
    ASSERT_TRUE(loadart(art));
    resetsong();
    restart();
    // The old directory is noted before the move, since TearDown needs it to get back.
    home = plat_getcwd();
    dir = scratchdir();
    // A new scratch directory is open to its owner only, so the mode is widened for tests that
    // switch user.
    chmod(dir.c_str(), 0777);
    shots = scratchdir();
    chmod(shots.c_str(), 0777);
    headless_set_outdir(shots);
    ASSERT_TRUE(plat_chdir(dir));
}

void DialogTest::TearDown()
{
    plat_chdir(home);
    resetsong();
}

void DialogTest::restart()
{
    headless_reset();
    init13();
}

std::string DialogTest::path(const std::string& name) const
{
    return dir + "/" + name;
}

void DialogTest::script(const std::string& text)
{
    headless_script(text);
}

std::vector<uint8_t> DialogTest::shot(const std::string& name) const
{
    return readshot(shots + "/" + name);
}

bytes emptysongfile()
{
    // Four offsets, low byte first, each point at an FF FF end mark: 8, 10, 12 and 14.
    return {8, 0, 10, 0, 12, 0, 14, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
}

bytes songfilebytes(const std::vector<uint16_t>& durations)
{
    const auto n = static_cast<uint16_t>(durations.size());
    // Voice 2 starts after the 8 header bytes, n records of 5 bytes and voice 1's end mark: with
    // two durations, at 20.
    const uint16_t o2 = static_cast<uint16_t>(10 + 5 * n);
    bytes out = {8, 0, static_cast<uint8_t>(o2), static_cast<uint8_t>(o2 >> 8),
                 static_cast<uint8_t>(o2 + 2), static_cast<uint8_t>((o2 + 2) >> 8),
                 static_cast<uint8_t>(o2 + 4), static_cast<uint8_t>((o2 + 4) >> 8)};
    for (uint16_t d : durations)
        out.insert(out.end(), {static_cast<uint8_t>(d), static_cast<uint8_t>(d >> 8), 0x10, 0x86, 0x92});
    // The first mark closes voice 1; the other three are the empty voices.
    for (int k = 0; k < 4; k++)
        out.insert(out.end(), {0xFF, 0xFF});
    return out;
}

std::string clickslot(int k)
{
    // Slots run down a column of 12 before the next: slot 13 is column 1, row 1, clicked at 180
    // 81.
    const int c = k / 12, r = k % 12;
    return "click " + std::to_string(100 + 80 * c) + " " + std::to_string(75 + 6 * r) + "\n";
}

std::string backspaces(size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; i++)
        out += "key backspace\n";
    return out;
}

bool at(const std::vector<uint8_t>& screen, int x, int y, uint8_t c)
{
    // The size is tested first, so the empty result of an unreadable screenshot gives false
    // instead of being indexed.
    return screen.size() == size_t(SCREEN_W * SCREEN_H) && screen[y * SCREEN_W + x] == c;
}
