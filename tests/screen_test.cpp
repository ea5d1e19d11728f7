// The whole editor screen: the background from the data directory, the
// state-dependent elements over it, the name-slot highlight, and one golden
// screen per corpus song.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/editor.h"
#include "editor/song/scales.h"
#include "editor/screen/screen.h"
#include "editor/song/soundfile.h"
#include "editor/shell/startup.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "graphics/names.h"
#include "pixels.h"
#include "platform/headless/ports.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "platform/host/pngwrite.h"
#include "screenfix.h"
#include "testfiles.h"

namespace {

// A picture of one colour, coded as the PCX runs of the picture file.
bytes plainpicture(uint8_t colour)
{
    bytes pcx(128, 0);
    for (int row = 0; row < 200; row++) {
        for (int run = 0; run < 5; run++) {
            pcx.push_back(0xC0 + 63);
            pcx.push_back(colour);
        }
        pcx.push_back(0xC0 + 5);
        pcx.push_back(colour);
    }
    return pcx;
}

// The screen over a plain picture of colour 7 in a data directory of its
// own, so that every field drawscreen clears shows against it.
class Screen : public ::testing::Test {
protected:
    static constexpr uint8_t PICTURE = 7;
    void SetUp() override
    {
        ASSERT_TRUE(loadart(BUILD_DIR));
        resetsong();
        start = scratchdir();
        writefile(start + "/bckpic.dat", plainpicture(PICTURE));
        datadir = start;
        noisescreen(3);
    }
    void TearDown() override
    {
        resetsong();
        datadir = BUILD_DIR;
        std::filesystem::remove_all(start);
    }
    std::string start;
};

TEST(PicturePath, TheRootGetsNoSecondSeparator)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/bckpic.dat"},
        {"/home", "/home/bckpic.dat"},
        {"/home/songs/very/deep/directory", "/home/songs/very/deep/directory/bckpic.dat"},
    };
    for (const auto& c : cases) {
        datadir = c.first;
        EXPECT_EQ(bckpicpath(), c.second);
    }
}

TEST_F(Screen, ThePictureComesFromTheDataDirectoryWhereverTheCurrentOneIs)
{
    // The build directory holds the real picture; the data directory wins.
    const std::string cwd = plat_getcwd();
    ASSERT_TRUE(plat_chdir(BUILD_DIR));
    drawscreen();
    plat_chdir(cwd);
    // The status line and the corners are the picture's own.
    EXPECT_TRUE(allof(5, 192, 240, 196, PICTURE));
    EXPECT_EQ(pget(0, 0), PICTURE);
    EXPECT_EQ(pget(319, 199), PICTURE);
}

TEST_F(Screen, DrawnTwiceOverAnythingGivesTheSameScreen)
{
    setvoice(1, {mknote(1, 30, 5, 48), mknote(1, REST, 0, 8)});
    setvoice(3, {mknote(3, 2, 1, 1)});
    ed.file.saved = FALSE;
    ed.file.fname = "SONG.SND";
    drawscreen();
    const std::vector<uint8_t> first = snapshot();
    noisescreen(99);
    drawscreen();
    EXPECT_EQ(first, snapshot());
}

TEST_F(Screen, FixedElementsOverThePicture)
{
    drawscreen();
    EXPECT_TRUE(celshown(Exit, 2, 10));
    EXPECT_TRUE(celshown(FNotPushed, 173, 10));
    EXPECT_TRUE(celshown(Stopped, 25, 35));
    EXPECT_TRUE(celshown(PlayNote, 140, 61));
}

struct devicecase {
    char exist;
    size_t device;
    unsigned char tags;
    const char* label;
    uint8_t sw;  // 0: the switch keeps the picture's pixels
    uint8_t tag[3];
};

TEST_F(Screen, SoundDeviceAndPlayTags)
{
    const devicecase cases[] = {
        {FALSE, DEVICE_SPEAKER, 1, "pc speaker", 0, {Tagged, Untagged, Untagged}},
        {TRUE, DEVICE_SPEAKER, 3, "pc speaker", Up, {Untagged, Untagged, Tagged}},
        {TRUE, DEVICE_SPEAKER, 2, "pc speaker", Up, {Untagged, Tagged, Untagged}},
        {TRUE, DEVICE_FM, 5, "sound blaster", Down, {Tagged, Untagged, Tagged}},
        {TRUE, DEVICE_FM, 7, "sound blaster", Down, {Tagged, Tagged, Tagged}},
        {TRUE, DEVICE_FM, 2, "sound blaster", Down, {Untagged, Tagged, Untagged}},
        {TRUE, DEVICE_TONECHIP, 6, "pcjr", Down, {Untagged, Tagged, Tagged}},
        {FALSE, DEVICE_TONECHIP, 1, "pcjr", Down, {Tagged, Untagged, Untagged}},
    };
    for (const devicecase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.label << " tagged " << int(c.tags));
        ed.device.sbexist = c.exist;
        ed.device.playdevice = &devices[c.device];
        ed.device.tagged = c.tags;
        drawscreen();
        EXPECT_TRUE(showsonly(219, 38, 292, 42, 9, [&] { writexy(219, 38, c.label, 9); }));
        const std::vector<pixel> label = litby([&] { writexy(219, 38, c.label, 9); });
        for (int yy = 37; yy <= 43; yy++)
            for (int xx = 219; xx <= 305; xx++) {
                const bool field = xx <= 292 && yy >= 38 && yy <= 42;
                const bool lettered = std::find(label.begin(), label.end(), pixel{xx, yy}) != label.end();
                if (lettered || (xx >= 297 && c.sw))
                    continue;
                // Without an FM chip the speaker's label lies on the picture.
                const uint8_t want = field && (c.exist || c.device == DEVICE_TONECHIP) ? 0 : PICTURE;
                EXPECT_EQ(pget(xx, yy), want) << xx << "," << yy;
            }
        if (c.sw) {
            EXPECT_TRUE(celshown(c.sw, 297, 37));
        }
        for (int v = 0; v < 3; v++)
            EXPECT_TRUE(celshown(c.tag[v], 117 + 28 * v, 40)) << "voice " << v + 1;
    }
}

// Start-up itself chooses the device from the chip test: with a chip the FM
// synthesizer and all three voices, without one the speaker and voice 1.
TEST_F(Screen, StartUpChoosesTheDeviceByTheChip)
{
    const struct { bool card; char exist; size_t device; unsigned char tags; const char* label; uint8_t tag[3]; } cases[] = {
        {false, 0, DEVICE_SPEAKER, 1, "pc speaker", {Tagged, Untagged, Untagged}},
        {true, 1, DEVICE_FM, 7, "sound blaster", {Tagged, Tagged, Tagged}},
    };
    const std::string cwd = plat_getcwd();
    writefile(start + "/cel1.dat", readfile(std::string(BUILD_DIR) + "/cel1.dat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        headless_reset();
        ports_set_card(c.card);
        ASSERT_TRUE(plat_chdir(start));
        // The values before start-up: the device as at load, tagged one start-up must replace.
        ed.device.playdevice = &devices[DEVICE_SPEAKER];
        ed.device.tagged = 2;
        startup();
        plat_chdir(cwd);
        EXPECT_EQ(ed.device.sbexist, c.exist);
        EXPECT_EQ(ed.device.playdevice, &devices[c.device]);
        EXPECT_EQ(ed.device.tagged, c.tags);
        EXPECT_TRUE(showsonly(219, 38, 292, 42, 9, [&] { writexy(219, 38, c.label, 9); }));
        for (int v = 0; v < 3; v++)
            EXPECT_TRUE(celshown(c.tag[v], 117 + 28 * v, 40)) << "voice " << v + 1;
    }
}

TEST_F(Screen, CurrentVoiceNumberAndItsArrows)
{
    const uint8_t up[] = {Up, Up, UpGray}, down[] = {DownGray, Down, Down};
    for (char v = 1; v <= 3; v++) {
        SCOPED_TRACE(int(v));
        noisescreen(v);
        curvoice = v;
        drawscreen();
        EXPECT_TRUE(showsonly(273, 71, 276, 75, 10, [&] { writenum(276, 71, v, 10); }));
        EXPECT_TRUE(cleared(273, 71, 276, 75, 10));
        EXPECT_EQ(pget(272, 73), PICTURE);
        EXPECT_EQ(pget(277, 73), PICTURE);
        EXPECT_TRUE(celshown(up[v - 1], 281, 66));
        EXPECT_TRUE(celshown(down[v - 1], 281, 73));
    }
}

TEST_F(Screen, SaveStateAndFileName)
{
    ed.file.fname = "ANTHEM.SND";
    ed.file.saved = FALSE;
    drawscreen();
    EXPECT_TRUE(showsonly(245, 192, 317, 196, 4, [] { writexy(245, 192, "File not saved.", 4); }));
    EXPECT_TRUE(cleared(245, 192, 317, 196, 4));
    EXPECT_TRUE(showsonly(62, 14, 140, 19, 11, [] { writexy(62, 14, "ANTHEM.SND", 11); }));

    // A name longer than the field stops inside it, cut in the middle so
    // that its end shows. Small letters stay small.
    ed.file.fname = "A-VERY-LONG-SONG-NAME.SND";
    drawscreen();
    EXPECT_TRUE(showsonly(62, 14, 140, 19, 11, [] { writexy(62, 14, "A-VERY-..ME.SND", 11); }));
    ed.file.fname = "kq1.snd000";
    drawscreen();
    EXPECT_TRUE(showsonly(62, 14, 140, 19, 11, [] { writename(62, 14, "kq1.snd000", 11); }));
    EXPECT_FALSE(showsonly(62, 14, 140, 19, 11, [] { writexy(62, 14, "kq1.snd000", 11); }));

    ed.file.saved = TRUE;
    drawscreen();
    EXPECT_TRUE(allof(245, 192, 317, 196, 0));
    EXPECT_TRUE(allof(244, 191, 318, 191, PICTURE));
    EXPECT_TRUE(allof(244, 197, 318, 197, PICTURE));
}

TEST_F(Screen, MarkSwapsBlackAndBlueAndTogglesBack)
{
    const pixel corners[] = {{83, 73}, {163, 139}, {300, 197}, {-5, -2}};
    for (const pixel& at : corners) {
        SCOPED_TRACE(::testing::Message() << at.first << "," << at.second);
        noisescreen(5);
        // Make sure the rectangle holds both colours and others.
        for (int i = 0; i < 77; i++) {
            pset(at.first + i, at.second, 0);
            pset(at.first + i, at.second + 1, 1);
            pset(at.first + i, at.second + 2, 15);
        }
        const std::vector<uint8_t> before = snapshot();
        mark(static_cast<int16_t>(at.first), static_cast<int16_t>(at.second));
        const std::vector<uint8_t> after = snapshot();
        for (int i = 0; i < 320 * 200; i++) {
            const int xx = i % 320, yy = i / 320;
            const bool inside = xx >= at.first && xx < at.first + 77 && yy >= at.second && yy < at.second + 6;
            uint8_t want = before[i];
            if (inside && want <= 1)
                want = static_cast<uint8_t>(1 - want);
            ASSERT_EQ(after[i], want) << xx << "," << yy;
        }
        mark(static_cast<int16_t>(at.first), static_cast<int16_t>(at.second));
        EXPECT_EQ(snapshot(), before);
    }
}

// Golden screens: the empty song and every corpus song with cursors in the
// middle of their voices. Each is kept as a hash of the framebuffer in
// tests/golden/screen.txt; run with UPDATE_GOLDEN=1 to write the hashes of
// the screens as they are now (after a deliberate change of the art or of
// the drawing). The screens are also written as PNG files, at 1x and 4x,
// to BUILD_DIR/screenshots for looking at them.
struct goldencase {
    const char* song;  // "" for the empty song
    char exist;
    size_t device;
    unsigned char tags;
    char voice;
    char isaved;
};

const goldencase goldens[] = {
    {"", FALSE, DEVICE_SPEAKER, 1, 1, TRUE},
    {"demoquest.snd001", TRUE, DEVICE_FM, 7, 1, TRUE},
    {"demoquest.snd002", TRUE, DEVICE_FM, 5, 2, TRUE},
    {"demoquest.snd025", TRUE, DEVICE_SPEAKER, 2, 3, FALSE},
    {"ocanada.snd002", TRUE, DEVICE_FM, 7, 2, FALSE},
};

// Each voice's cursor goes to its middle note: the current voice's into
// the 7th slot of its row, the others' into the first.
void tothemiddle()
{
    for (int v = 1; v <= 3; v++) {
        const uint16_t middle = static_cast<uint16_t>(ed.song.maxi[v - 1] / 2 + 1);
        movecursor(v, middle);
        ed.edit.pos[v - 1] = v == curvoice && middle > 6 ? static_cast<uint16_t>(middle - 6) : middle;
    }
}

std::string goldenpath()
{
    return SOURCE_DIR "/tests/golden/screen.txt";
}

std::map<std::string, std::string> readgolden()
{
    std::map<std::string, std::string> hashes;
    std::ifstream in(goldenpath());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string name, hash;
        words >> name >> hash;
        hashes[name] = hash;
    }
    return hashes;
}

TEST_F(Screen, GoldenScreensOfTheCorpus)
{
    const bool update = std::getenv("UPDATE_GOLDEN") && std::string(std::getenv("UPDATE_GOLDEN")) == "1";
    const std::map<std::string, std::string> golden = readgolden();
    const std::string shots = BUILD_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    std::ostringstream now;
    now << "# 64-bit FNV-1a of the framebuffer after drawscreen, per screen of\n"
           "# screen_test's GoldenScreensOfTheCorpus. UPDATE_GOLDEN=1 rewrites this file.\n";
    const std::string cwd = plat_getcwd();
    for (const goldencase& g : goldens) {
        const std::string name = *g.song ? g.song : "empty";
        SCOPED_TRACE(name);
        resetsong();
        datadir = BUILD_DIR;
        if (*g.song) {
            ASSERT_TRUE(plat_chdir(CORPUS_DIR));
            ASSERT_EQ(readsong(g.song), READ_OK);
            ASSERT_TRUE(plat_chdir(cwd));
        }
        ed.device.sbexist = g.exist;
        ed.device.playdevice = &devices[g.device];
        ed.device.tagged = g.tags;
        curvoice = g.voice;
        ed.file.saved = g.isaved;
        tothemiddle();
        changecurnote();
        noisescreen(11);
        drawscreen();
        const std::string hash = screenhash();
        now << name << " " << hash << "\n";
        EXPECT_TRUE(png_write_screen(shots + "/screen-" + name + ".png", plat_framebuffer(), 1));
        EXPECT_TRUE(png_write_screen(shots + "/screen-" + name + "-4x.png", plat_framebuffer(), 4));
        if (!update) {
            const auto it = golden.find(name);
            ASSERT_NE(it, golden.end()) << "no golden hash: run with UPDATE_GOLDEN=1";
            EXPECT_EQ(hash, it->second) << "the screen changed: see " << shots << "/screen-" << name
                                        << ".png; if the change is meant, run with UPDATE_GOLDEN=1";
        }
    }
    if (update) {
        std::ofstream out(goldenpath());
        out << now.str();
    }
}

}  // namespace
