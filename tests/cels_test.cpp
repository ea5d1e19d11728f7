// The icon store: loading cel1.dat and drawing cels.
#include <gtest/gtest.h>

#include "celfixture.h"
#include "graphics/cels.h"
#include "graphics/mode13.h"
#include "pixels.h"

namespace {

// Cel 1: 2 x 2 with two transparent pixels; cel 2: 7 x 1 counting 10 to 16;
// cel 68 (the last) 3 x 2.
const std::map<int, celimage> fixture = {
    {Tagged, {2, 2, {3, 5, 6, 3}}},
    {Untagged, {7, 1, {10, 11, 12, 13, 14, 15, 16}}},
    {Notes, {3, 2, {20, 21, 22, 23, 24, 25}}},
};

TEST(Cels, SizesAndOffsetsFollowTheFileOrder)
{
    loadfixture(fixture);
    EXPECT_EQ(celptr[0].wid, 2);
    EXPECT_EQ(celptr[0].hig, 2);
    EXPECT_EQ(celptr[0].offset, 0);
    EXPECT_EQ(celptr[1].offset, 4);
    EXPECT_EQ(celptr[2].offset, 11);
    EXPECT_EQ(celptr[2].wid, 0);
    EXPECT_EQ(celptr[67].offset, 11);
    EXPECT_EQ(cels[11], 20);
    EXPECT_EQ(cels[16], 25);
}

TEST(Cels, PutcelSkipsIndexThreeAndClips)
{
    loadfixture(fixture);
    noisescreen(1);
    auto before = snapshot();
    putcel(Tagged, 50, 60);
    before[60 * 320 + 51] = 5;
    before[61 * 320 + 50] = 6;
    EXPECT_EQ(snapshot(), before);
    putcel(Tagged, 50, 60);  // twice is the same as once
    EXPECT_EQ(snapshot(), before);

    clearscreen(0);
    putcel(Untagged, 315, 199);
    EXPECT_EQ(litpixels(), (std::vector<pixel>{{315, 199}, {316, 199}, {317, 199}, {318, 199}, {319, 199}}));
    EXPECT_EQ(pget(319, 199), 14);
    clearscreen(0);
    putcel(Untagged, -3, 0);
    EXPECT_EQ(litpixels(), (std::vector<pixel>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(pget(0, 0), 13);
    clearscreen(0);
    putcel(Notes, 0, 198);
    EXPECT_EQ(pget(2, 199), 25);
    EXPECT_EQ(litpixels().size(), 6u);
}

TEST(Cels, AllTransparentAndEmptyCelsDrawNothing)
{
    loadfixture({{Cursor, {4, 3, std::vector<uint8_t>(12, 3)}}});
    noisescreen(2);
    const auto before = snapshot();
    putcel(Cursor, 100, 100);
    putcel(Tagged, 100, 100);  // 0 x 0
    putcel(0, 100, 100);       // not a cel number
    putcel(69, 100, 100);
    EXPECT_EQ(snapshot(), before);
}

// A file whose sizes add up to total pixel bytes, holding them all.
bytes sizedfile(int total)
{
    std::map<int, celimage> images;
    int num = 1;
    while (total > 0) {
        const int n = std::min(total, 255 * 255);
        const int w = std::min(n, 255);
        const int h = n / w;
        images[num++] = {w, h, std::vector<uint8_t>(w * h, 9)};
        total -= w * h;
        if (n % w) {
            images[num++] = {n % w, 1, std::vector<uint8_t>(n % w, 9)};
            total -= n % w;
        }
    }
    return celfile(images);
}

TEST(Cels, FileLargerThanTheStoreIsRejected)
{
    const std::string dir = scratchdir();
    writefile(dir + "/full", sizedfile(CELSTORE));
    EXPECT_EQ(loadcels((dir + "/full").c_str()), CELS_LOADED);
    EXPECT_EQ(cels[CELSTORE - 1], 9);
    writefile(dir + "/over", sizedfile(CELSTORE + 1));
    EXPECT_EQ(loadcels((dir + "/over").c_str()), CELS_TOOLARGE);
    // All 68 cels at their largest promise far more than the store holds.
    bytes huge(2 * CELCOUNT, 255);
    writefile(dir + "/huge", huge);
    EXPECT_EQ(loadcels((dir + "/huge").c_str()), CELS_TOOLARGE);
}

TEST(Cels, ShortFileLeavesZeros)
{
    const std::string dir = scratchdir();
    loadfixture(fixture);  // the store is not empty before
    bytes file = celfile({{Tagged, {2, 2, {3, 5, 6, 3}}}, {Untagged, {3, 2, {1, 2, 3, 4, 5, 6}}}});
    file.resize(file.size() - 3);  // the last three pixels of cel 2 are missing
    writefile(dir + "/short", file);
    EXPECT_EQ(loadcels((dir + "/short").c_str()), CELS_LOADED);
    EXPECT_EQ(celptr[1].wid, 3);
    const std::vector<uint8_t> expect{1, 2, 3, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(cels + 4, cels + 10), expect);

    // A header cut short: the sizes it lacks are 0.
    bytes head(2 * CELCOUNT, 1);
    head.resize(5);
    writefile(dir + "/head", head);
    EXPECT_EQ(loadcels((dir + "/head").c_str()), CELS_LOADED);
    EXPECT_EQ(celptr[1].wid, 1);
    EXPECT_EQ(celptr[1].hig, 1);
    EXPECT_EQ(celptr[2].wid, 1);
    EXPECT_EQ(celptr[2].hig, 0);
    EXPECT_EQ(cels[0], 0);
    EXPECT_EQ(cels[1], 0);
}

TEST(Cels, MissingFile)
{
    EXPECT_EQ(loadcels((scratchdir() + "/cel1.dat").c_str()), CELS_NOFILE);
}

TEST(Cels, BuiltIconSetFitsTheProgram)
{
    ASSERT_EQ(loadcels(BUILD_DIR "/cel1.dat"), CELS_LOADED) << "cel1.dat is built by the assets target";
    for (int k = 0; k < CELCOUNT; k++)
        EXPECT_GT(celptr[k].wid * celptr[k].hig, 0) << "cel " << k + 1 << " is empty";
    EXPECT_LE(celptr[Cursor - 1].wid, 11);
    EXPECT_LE(celptr[Cursor - 1].hig, 17);
}

}  // namespace
