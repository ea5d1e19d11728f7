// The background picture decoder: PCX rows, runs, the block reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "graphics/mode13.h"
#include "graphics/picture.h"
#include "logevents.h"
#include "pixels.h"
#include "platform/headless/scripting.h"
#include "testfiles.h"

namespace {

// A picture file: a header of bytes that would decode as runs if they were
// read, then the data bytes.
std::string picfile(const bytes& data)
{
    static int n = 0;
    bytes file(128 + data.size(), 0xC5);
    std::copy(data.begin(), data.end(), file.begin() + 128);
    const std::string path = scratchdir() + "/pic" + std::to_string(n++) + ".pcx";
    writefile(path, file);
    return path;
}

// Appends a run of count (<= 63) pixels of value.
void run(bytes& d, int count, uint8_t value)
{
    d.push_back(static_cast<uint8_t>(192 + count));
    d.push_back(value);
}

// Appends rows whole rows of one value, as runs.
void fillrows(bytes& d, int rows, uint8_t value)
{
    for (int r = 0; r < rows; r++)
        for (int left = 320; left > 0; left -= 63)
            run(d, std::min(left, 63), value);
}

// The pixels of row y from column from on, compared with the values given.
void expectrow(int y, int from, const std::vector<uint8_t>& values)
{
    for (size_t i = 0; i < values.size(); i++)
        EXPECT_EQ(pget(from + static_cast<int>(i), y), values[i]) << "row " << y << " column " << from + i;
}

TEST(Picture, RunsStopAtTheEndOfTheirRow)
{
    bytes d(300, 1);  // literal pixels 0-299
    run(d, 63, 5);    // 20 pixels to the row end, the other 43 dropped
    d.push_back(7);   // row 1 starts with the next byte
    run(d, 63, 8);
    run(d, 63, 8);
    run(d, 63, 8);
    run(d, 63, 8);
    run(d, 63, 8);    // 316 pixels so far
    run(d, 10, 9);    // 4 fit
    fillrows(d, 198, 2);
    noisescreen(3);
    showpcx(picfile(d));
    expectrow(0, 298, {1, 1, 5});
    expectrow(0, 317, {5, 5, 5});
    expectrow(1, 0, {7, 8});
    expectrow(1, 314, {8, 8, 9, 9, 9, 9});
    expectrow(2, 0, {2, 2});
    expectrow(199, 318, {2, 2});
    EXPECT_EQ(litpixels(2).size(), 300u + 20u + 1u + 315u + 4u);
}

struct pcxcase {
    const char* what;
    bytes data;                  // the start of row 0
    std::vector<uint8_t> row0;  // the pixels it gives
};

TEST(Picture, DataBytes)
{
    const pcxcase cases[] = {
        {"a count of 1 carries a value of 192 or more", {193, 200, 4}, {200, 4}},
        {"a run of values that look like counts", {195, 0xC5, 1}, {0xC5, 0xC5, 0xC5, 1}},
        {"a count of 0 consumes its value byte", {192, 9, 2, 3}, {2, 3}},
        {"literals up to 191", {0, 191, 100}, {0, 191, 100}},
        {"a run of 0 pixels", {194, 0, 6}, {0, 0, 6}},
    };
    for (const pcxcase& c : cases) {
        bytes d = c.data;
        // The rest of row 0 and the other rows as runs of 11.
        int done = static_cast<int>(c.row0.size());
        for (int left = 320 - done; left > 0; left -= 63)
            run(d, std::min(left, 63), 11);
        fillrows(d, 199, 11);
        noisescreen(4);
        showpcx(picfile(d));
        SCOPED_TRACE(c.what);
        expectrow(0, 0, c.row0);
        EXPECT_EQ(pget(done, 0), 11);
        EXPECT_EQ(litpixels(11).size(), std::count_if(c.row0.begin(), c.row0.end(), [](uint8_t v) { return v != 11; }));
    }
}

TEST(Picture, LargerThanOneBlockDecodesEveryPixel)
{
    // 64,000 literal pixels: the reader refills its 4 KB block 16 times.
    bytes d;
    for (int i = 0; i < 64000; i++)
        d.push_back(static_cast<uint8_t>((i * 7 + i / 320) % 192));
    noisescreen(5);
    showpcx(picfile(d));
    for (int i = 0; i < 64000; i++)
        ASSERT_EQ(pget(i % 320, i / 320), d[i]) << "pixel " << i;
}

TEST(Picture, ShortFileEndsInZeros)
{
    bytes d;
    fillrows(d, 2, 6);
    d.push_back(7);
    d.push_back(200);  // a count whose value byte is missing
    noisescreen(6);
    showpcx(picfile(d));
    expectrow(1, 318, {6, 6});
    expectrow(2, 0, {7, 0, 0});
    EXPECT_EQ(litpixels(0).size(), 641u);
    // A file no longer than its header draws a black screen.
    noisescreen(7);
    showpcx(picfile({}));
    EXPECT_TRUE(litpixels(0).empty());
}

TEST(Picture, ByteReaderHandsOutBlocksThenZeros)
{
    const std::string path = scratchdir() + "/three";
    writefile(path, {10, 20, 30});
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    t = 0;
    mt = 0;
    EXPECT_EQ(byteread(f), 10);
    EXPECT_EQ(mt, 3);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(byteread(f), 20);
    EXPECT_EQ(byteread(f), 30);
    EXPECT_EQ(byteread(f), 0);
    EXPECT_EQ(byteread(f), 0);
    EXPECT_EQ(mt, 0);
    std::fclose(f);
}

TEST(Picture, MissingFileIsFatal)
{
    headless_reset();
    init13();
    try {
        showpcx(scratchdir() + "/bckpic.dat");
        FAIL() << "showpcx returned";
    } catch (const headless_exit& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_EQ(logevents(headless_log_lines()),
              (std::vector<std::string>{"graphicsmode", "textmode", "console Error opening picture file.", "exit 1"}));
}

}  // namespace
