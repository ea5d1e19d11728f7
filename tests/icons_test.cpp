// The desktop icons: every PNG is the play-note cel scaled by a whole factor
// and centred on a transparent square, and the SVG has one square per opaque
// pixel of the cel, so each size shows exactly the cel's pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "celfixture.h"
#include "pngread.h"
#include "graphics/cels.h"
#include "platform/machine/vgapalette.h"
#include "testfiles.h"

namespace {

// The colour a cel's palette index stands for, as #rrggbb; empty for the
// transparent index.
std::string colour(uint8_t index)
{
    if (index == 3)
        return "";
    const auto c = vga_rgb(index);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
    return text;
}

std::string colourat(const pngpixels& image, int x, int y)
{
    const uint8_t* p = &image.bytes[(size_t(y) * image.width + x) * 4];
    if (p[3] == 0)
        return "";
    if (p[3] != 255)
        return "partly transparent";
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", p[0], p[1], p[2]);
    return text;
}

// Checks that the icon is side x side with the play-note cel at whole
// `scale`, its top-left corner at (left, top), and nothing else drawn.
void expectcel(const pngpixels& icon, int side, int scale, int left, int top)
{
    ASSERT_EQ(icon.width, side);
    ASSERT_EQ(icon.height, side);
    const celdesc& cel = celptr[PlayNote - 1];
    int wrong = 0;
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            const int cx = x - left, cy = y - top;
            const bool oncel = cx >= 0 && cy >= 0 && cx < cel.wid * scale && cy < cel.hig * scale;
            const std::string want =
                oncel ? colour(cels[cel.offset + (cy / scale) * cel.wid + cx / scale]) : "";
            const std::string got = colourat(icon, x, y);
            if (got != want && wrong++ < 5)
                ADD_FAILURE() << side << " px icon at (" << x << ", " << y << "): '" << got
                              << "', the cel gives '" << want << "'";
        }
    EXPECT_EQ(wrong, 0) << "pixels unlike the cel in the " << side << " px icon";
}

// The SVG's squares by position, as colours; fails on anything but 1 x 1
// squares at whole positions.
std::map<std::pair<int, int>, std::string> svgsquares(const std::string& svg, int side)
{
    const std::string size = std::to_string(side);
    EXPECT_NE(svg.find("width=\"" + size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " +
                       size + "\""),
        std::string::npos)
        << svg.substr(0, 200);
    std::map<std::pair<int, int>, std::string> squares;
    const std::regex rect(
        R"re(<rect x="(\d+)" y="(\d+)" width="1" height="1" fill="(#[0-9a-f]{6})"/>)re");
    size_t rects = 0;
    for (size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1))
        rects++;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
         ++it) {
        const auto spot = std::make_pair(std::stoi((*it)[1]), std::stoi((*it)[2]));
        EXPECT_TRUE(squares.emplace(spot, (*it)[3]).second)
            << "two squares at " << spot.first << ", " << spot.second;
    }
    EXPECT_EQ(squares.size(), rects) << "squares of another shape in the SVG";
    return squares;
}

void expectsvgcel(const std::string& svg, int side, int left, int top)
{
    const celdesc& cel = celptr[PlayNote - 1];
    std::map<std::pair<int, int>, std::string> want;
    for (int y = 0; y < cel.hig; y++)
        for (int x = 0; x < cel.wid; x++) {
            const std::string c = colour(cels[cel.offset + y * cel.wid + x]);
            if (!c.empty())
                want[{left + x, top + y}] = c;
        }
    EXPECT_EQ(svgsquares(svg, side), want);
}

std::string textof(const std::string& path)
{
    const bytes data = readfile(path);
    return std::string(data.begin(), data.end());
}

int appicon(const std::string& cel1, const std::string& kind, const std::string& out)
{
    const std::string command = std::string(APPICON) + " " + cel1 + " " + kind + " " + out;
    return std::system(command.c_str());
}

// The installed icons of the real cel (15 x 15): the largest whole factor
// that fits, the cel centred, its odd margin to the right and below.
TEST(Icons, EachThemeSizeIsTheCelAtAWholeScale)
{
    ASSERT_EQ(loadcels(BUILD_DIR "/cel1.dat"), CELS_LOADED);
    ASSERT_EQ(celptr[PlayNote - 1].wid, 15);
    ASSERT_EQ(celptr[PlayNote - 1].hig, 15);
    // size, scale, margin left and top
    const std::vector<std::tuple<int, int, int>> sizes = {{16, 1, 0}, {22, 1, 3}, {24, 1, 4},
        {32, 2, 1}, {48, 3, 1}, {64, 4, 2}, {128, 8, 4}, {256, 17, 0}};
    for (const auto& [side, scale, margin] : sizes) {
        const std::string path = BUILD_DIR "/icons/" + std::to_string(side) + "/vexitune.png";
        SCOPED_TRACE(path);
        expectcel(readpng(path, 4), side, scale, margin, margin);
    }
    expectsvgcel(textof(BUILD_DIR "/icons/scalable/vexitune.svg"), 15, 0, 0);
}

// A cel wider than high with holes: the holes stay transparent, rows stay
// rows, and the cel is centred across and down on its own.
TEST(Icons, ACelWithHolesKeepsItsShapeAndHoles)
{
    celimage cel = framecel(5, 3, 4, 1, 1, 3, 1);
    cel.pixels[0] = 14;   // top-left yellow
    cel.pixels[14] = 1;   // bottom-right blue
    const std::string dir = scratchdir();
    const std::string cel1 = dir + "/cel1.dat";
    writefile(cel1, celfile({{PlayNote, cel}}));
    ASSERT_EQ(appicon(cel1, "16", dir + "/16.png"), 0);
    ASSERT_EQ(appicon(cel1, "svg", dir + "/icon.svg"), 0);
    ASSERT_EQ(loadcels(cel1.c_str()), CELS_LOADED);
    // 16 px: three times 5 x 3 is 15 x 9, one column spare and seven rows.
    expectcel(readpng(dir + "/16.png", 4), 16, 3, 0, 3);
    // The SVG is square: the 3 rows sit in the middle of 5.
    expectsvgcel(textof(dir + "/icon.svg"), 5, 0, 1);
}

TEST(Icons, RefusesASizeTheCelDoesNotFit)
{
    const std::string dir = scratchdir();
    const std::string cel1 = dir + "/cel1.dat";
    writefile(cel1, celfile({{PlayNote, framecel(5, 3, 4, 0, 0, 0, 0)}}));
    EXPECT_NE(appicon(cel1, "4", dir + "/4.png"), 0);
    EXPECT_FALSE(std::ifstream(dir + "/4.png").good());
}

}  // namespace
