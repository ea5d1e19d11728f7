// Reading AGI games: the games' LZW, the sound table, the resources in the
// volumes (real games and crafted ones with every kind of damage), and the
// names that stand for a game's sounds.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "craftedgame.h"
#include "editor/song/codec.h"
#include "game/agigame.h"
#include "game/agilzw.h"
#include "game/soundpath.h"
#include "lzwpack.h"
#include "testfiles.h"

namespace {

// The bytes are the characters alone: the range ends at end(), so no closing zero is added.
// Lengths worked out from the texts rely on this, such as 7 for "picture".
bytes text(const std::string& s)
{
    return bytes(s.begin(), s.end());
}

// Takes the low 8 bits of each draw. The standard fixes the sequence of mt19937 for a given seed,
// so a failing case fails again with the same bytes.
bytes randombytes(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    bytes b(n);
    for (uint8_t& x : b)
        x = uint8_t(gen());
    return b;
}

// Codes 9 bits wide unless a width is given.
struct code {
    unsigned value;
    unsigned width = 9;
};

// Packs the codes one after another, each in its own width, with no end mark added. The unpacker
// has to stop at the length it is given, so the cases choose that length apart from the codes.
bytes stream(const std::vector<code>& codes)
{
    lsbbits bits;
    for (const code& c : codes)
        bits.put(c.value, c.width);
    return bits.bytes();
}

struct lzwcase {
    const char* name;
    std::vector<code> codes;
    size_t length;
    // No value means that lzwunpack must refuse the stream. That differs from an empty string,
    // which is a good result of length 0.
    std::optional<std::string> expected;
};

// Streams worked out by hand from the games' decoding.
TEST(GameLzw, HandMadeStreams)
{
    // Each code after a first one stores the previous string plus the first byte of the new one.
    // In "a start-over forgets the old entries", 67 stores BC as 258, so 258 gives BC; after 256
    // the codes 68 and 69 store DE as 258, and the same code now gives DE. In "an old entry after
    // a start-over", an old 259 (CD) would bring the output to just the 7 bytes wanted, so a table
    // that was not emptied would show.
    const lzwcase cases[] = {
        {"literals", {{65}, {66}, {67}}, 3, "ABC"},
        // 257 is stored but unreadable, so 258 is one past the table: the
        // last string and its own first byte.
        {"first free code 257 at the start", {{65}, {66}, {258}}, 4, "ABBB"},
        {"output cut at the length", {{65}, {66}, {258}}, 3, "ABB"},
        {"first free code 258 after a start-over", {{256}, {65}, {66}, {258}, {260}}, 7, "ABABABA"},
        {"a start-over forgets the old entries", {{65}, {66}, {67}, {258}, {256}, {68}, {69}, {258}}, 9,
         "ABCBCDEDE"},
        {"nothing wanted", {}, 0, ""},
        {"cut short", {{65}, {66}}, 3, std::nullopt},
        {"a code past the table", {{65}, {66}, {300}}, 4, std::nullopt},
        {"257 before the length", {{65}, {257}, {66}}, 2, std::nullopt},
        {"257 right after a start-over", {{256}, {65}, {66}, {257}}, 4, std::nullopt},
        {"an entry as the first code", {{258}}, 2, std::nullopt},
        {"an entry right after a start-over", {{65}, {256}, {258}}, 3, std::nullopt},
        {"an old entry after a start-over", {{65}, {66}, {67}, {68}, {256}, {69}, {259}}, 7, std::nullopt},
    };
    for (const lzwcase& c : cases) {
        const auto out = lzwunpack(stream(c.codes), c.length);
        // The two must agree on whether there is a result, and the ASSERT ends the test if they
        // don't. Past it, a result in out means that c.expected can be read as well.
        ASSERT_EQ(out.has_value(), c.expected.has_value()) << c.name;
        if (out) {
            EXPECT_EQ(*out, text(*c.expected)) << c.name;
        }
    }
}

// Literals only: every code after the first stores an entry, so the width
// grows at codes worked out by hand: 9 bits for the first 256 codes, 10 up
// to code 767, then 11 for good (the table is full from code 1791 on). After
// a start-over the first free code is 258, and each switch comes one code
// earlier.
TEST(GameLzw, WidthGrowsAtTheCodesTheGamesUse)
{
    // first10 and first11 are the first literals, counted from 0, written with 10 and 11 bits.
    // Without a start-over, literal k stores entry 256 + k: before literal 256 the entries reach
    // 511, the last number that fits in 9 bits, and before literal 768 they reach 1023. After a
    // start-over literal k stores 257 + k, so both limits come at 255 and 767.
    const struct {
        bool startover;
        size_t first10, first11;
    } cases[] = {{false, 256, 768}, {true, 255, 767}};
    for (const auto& c : cases) {
        std::vector<code> codes;
        // The start-over code is not counted by k and takes the default 9 bits.
        if (c.startover)
            codes.push_back({256});
        bytes expected;
        // 2500 literals run well past the point where the table is full, so the test also covers
        // codes read when nothing more can be stored.
        for (size_t k = 0; k < 2500; k++) {
            const unsigned width = k < c.first10 ? 9 : k < c.first11 ? 10 : 11;
            // Neighbouring literals differ, so a code read with the wrong width shifts the bits
            // after it and shows up as wrong bytes. A literal stays below 256 and so never refers
            // to a stored entry.
            const uint8_t literal = uint8_t(k * 7 + 3);
            codes.push_back({literal, width});
            expected.push_back(literal);
        }
        const auto out = lzwunpack(stream(codes), expected.size());
        ASSERT_TRUE(out) << "start-over " << c.startover;
        EXPECT_EQ(*out, expected) << "start-over " << c.startover;
    }
}

TEST(GameLzw, PackedDataUnpacksToItself)
{
    std::string prose;
    for (int k = 0; prose.size() < 30000; k++)
        prose += "The sound " + std::to_string(k % 97) + " plays in room " + std::to_string(k % 13) + ". ";
    bytes ramps;
    // The ramp gets one step longer every 500 bytes: first 500 zeros, then 0 1 0 1, then 0 1 2, up
    // to 0 to 39 at the end. Strings that have just been learned keep going out of use.
    for (int k = 0; k < 20000; k++)
        ramps.push_back(uint8_t(k % (1 + k / 500)));
    const struct {
        const char* name;
        bytes data;
    } cases[] = {
        {"one byte", {42}},
        {"two bytes", {1, 2}},
        // Long runs of one string: codes one past the table again and again.
        {"zeros", bytes(65535, 0)},
        {"prose, to 11 bits and beyond", text(prose)},
        {"ramps", ramps},
        // Every code stores an entry: the table fills and starts over again
        // and again.
        {"random", randombytes(12000, 7)},
    };
    for (const auto& c : cases) {
        const bytes packed = lzwpack(c.data);
        const auto out = lzwunpack(packed, c.data.size());
        ASSERT_TRUE(out) << c.name;
        EXPECT_EQ(*out, c.data) << c.name;
        if (c.data.size() > 100) {
            // Half of the packed bytes can't give the full length. The unpacker must then return
            // nothing, not the part it has got so far.
            const bytes cut(packed.begin(), packed.begin() + long(packed.size() / 2));
            EXPECT_FALSE(lzwunpack(cut, c.data.size())) << c.name << ": cut short";
        }
    }
}

// One table file and what parsetable must make of it. start and end are offsets into the whole
// file, with end one past the last byte; they are not looked at when parses is false.
struct tablecase {
    const char* name;
    gameversion version;
    bytes file;
    bool parses;
    size_t start, end;
};

TEST(GameTable, FindsTheSoundTableInTheFile)
{
    // A version 3 file opens with four offsets of two bytes, low byte first, and the fourth is the
    // sound table's. The table runs to the nearest offset above its own, whatever the order in the
    // header: with 8, 20, 14, 11 it is 11 to 14. With 8, 11, 14, 17 nothing follows, so it ends
    // with the file, at 24. A start equal to the file's size is an empty table; one byte more is
    // refused.
    const tablecase cases[] = {
        {"version 2: the whole file", gameversion::v2, bytes(10, 0xFF), true, 0, 10},
        {"version 3: too short for the offsets", gameversion::v3, {8, 0, 8, 0, 8, 0, 8}, false, 0, 0},
        {"version 3: the sound table past the end", gameversion::v3, {8, 0, 8, 0, 8, 0, 9, 0}, false, 0, 0},
        {"version 3: an empty sound table at the end", gameversion::v3, {8, 0, 8, 0, 8, 0, 8, 0}, true, 8, 8},
        {"version 3: sound last", gameversion::v3, {8, 0, 11, 0, 14, 0, 17, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                                    12, 13, 14, 15, 16},
         true, 17, 24},
        {"version 3: the next table ends it", gameversion::v3, {8, 0, 20, 0, 14, 0, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                                9, 10, 11, 12, 13, 14, 15, 16},
         true, 11, 14},
    };
    for (const tablecase& c : cases) {
        const auto t = parsetable(c.version, c.file);
        ASSERT_EQ(t.has_value(), c.parses) << c.name;
        if (!t)
            continue;
        EXPECT_EQ(t->start, c.start) << c.name;
        EXPECT_EQ(t->end, c.end) << c.name;
        // The file is kept whole, header included, because start and end count from its first
        // byte.
        EXPECT_EQ(t->file, c.file) << c.name;
    }
}

TEST(GameTable, EntriesGiveVolumeAndOffset)
{
    // Three bytes an entry: the top 4 bits are the volume, the other 20 the offset, so 12 34 56 is
    // volume 1, offset 0x23456. Only FF FF FF means no sound: 00 00 00 is a real place at the
    // start of volume 0, and FF FF FE is volume 15, offset 0xFFFFE. The lone AA at the end is no
    // whole entry and is not counted.
    bytes file = {0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFE, 0xAA};
    const auto t = parsetable(gameversion::v2, file);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->entries(), 5u);
    EXPECT_EQ(gamesounds(*t), (std::vector<int>{1, 3, 4}));
    const struct {
        int number;
        bool placed;
        unsigned volume;
        uint32_t offset;
    } cases[] = {{0, false, 0, 0}, {1, true, 1, 0x23456}, {3, true, 0, 0}, {4, true, 15, 0xFFFFE},
                 {5, false, 0, 0}, {-1, false, 0, 0}, {256, false, 0, 0}};
    // Numbers outside the table, negative ones included, give no place, just as an empty entry
    // does.
    for (const auto& c : cases) {
        const auto p = t->place(c.number);
        ASSERT_EQ(p.has_value(), c.placed) << c.number;
        if (p) {
            EXPECT_EQ(p->volume, c.volume) << c.number;
            EXPECT_EQ(p->offset, c.offset) << c.number;
        }
    }
    // Only the first 256 entries are sounds.
    file.assign(3 * 300, 0);
    EXPECT_EQ(parsetable(gameversion::v2, file)->entries(), 256u);
}

TEST(GameRead, EverySoundOfTheRealGamesIsASong)
{
    const struct {
        const char* dir;
        std::vector<int> sounds;
    } games[] = {{"demoquest", {1, 2, 25}}, {"ocanada", {2}}};
    for (const auto& g : games) {
        const auto game = findgame(std::string(CORPUS_DIR) + "/games/" + g.dir);
        ASSERT_TRUE(game) << g.dir;
        EXPECT_EQ(game->version, gameversion::v2);
        const auto table = readtable(*game);
        ASSERT_TRUE(table) << g.dir;
        EXPECT_EQ(gamesounds(*table), g.sounds) << g.dir;
        for (int n : g.sounds) {
            bytes sound;
            // Reading only shows that the resource was found and is whole; parsegame below checks
            // that its bytes make a song.
            ASSERT_EQ(readgamesound(*game, *table, n, sound), soundread::ok) << g.dir << " " << n;
            EXPECT_TRUE(parsegame(sound)) << g.dir << " sound " << n << " is no song";
        }
    }
}

// A version 3 game: packed sounds (one long enough for a start-over) among
// resources of every kind.
TEST(GameRead, PackedSoundsReadUnpacked)
{
    // The repeated phrase makes the packer use stored strings and not just literals.
    const bytes shortsound = text("a short sound, said twice: a short sound, said twice");
    const bytes longsound = randombytes(6000, 3);
    craftedgame g;
    g.version = gameversion::v3;
    g.parts = {{LOGIC, 0, 0, text("logic")},          {PICTURE, 0, 0, text("picture")},
               {SOUND, 1, 0, shortsound, true},       {VIEW, 0, 1, text("view")},
               {SOUND, 4, 1, longsound, true},        {SOUND, 5, 1, text("stored as it is")}};
    const std::string dir = scratchdir();
    writegame(g, dir);
    const auto game = findgame(dir);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->version, gameversion::v3);
    EXPECT_EQ(game->dirfile, "KQ4DIR");
    const auto table = readtable(*game);
    ASSERT_TRUE(table);
    EXPECT_EQ(gamesounds(*table), (std::vector<int>{1, 4, 5}));
    // Sound 5 is stored unpacked, yet it is read by the same call as the packed ones: the caller
    // need not know how a sound is stored.
    const std::pair<int, bytes> expected[] = {{1, shortsound}, {4, longsound}, {5, text("stored as it is")}};
    for (const auto& [n, data] : expected) {
        bytes sound;
        ASSERT_EQ(readgamesound(*game, *table, n, sound), soundread::ok) << n;
        EXPECT_EQ(sound, data) << n;
    }
}

// A sound table pointing at what real games hold: stale copies, other
// volumes' resources, nothing at all.
TEST(GameRead, DanglingEntriesSayWhatIsWrong)
{
    for (gameversion version : {gameversion::v2, gameversion::v3}) {
        const bool v3 = version == gameversion::v3;
        craftedgame g;
        g.version = version;
        g.parts = {{PICTURE, 0, 0, text("picture")}, {SOUND, 0, 0, text("sound zero")},
                   {SOUND, 1, 1, text("sound one")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        // A resource header is 5 bytes in version 2: 12 34, the volume, and a length of two bytes.
        // Version 3 has a second length, for the packed data, which makes 7.
        const size_t header = v3 ? 7 : 5;
        // "picture" takes 7 bytes and "sound zero" 10. So in version 2 sound 0 starts at 12 and
        // the real resources end at 27; in version 3 these are 14 and 31. Changing the texts in
        // g.parts means changing these sums.
        const uint32_t sound0 = uint32_t(header + 7), vol0end = uint32_t(2 * header + 17);
        // After the real resources of VOL.0: a copy from VOL.1, bad packing,
        // a resource longer than the rest of the volume, a header cut short.
        bytes vol0 = readfile(dir + "/" + volumename(g, 0));
        const bytes copied = readfile(dir + "/" + volumename(g, 1));
        // The copy lands exactly at vol0end. Its header is whole but still names volume 1, and
        // that alone must make an entry for volume 0 broken.
        vol0.insert(vol0.end(), copied.begin(), copied.end());
        const uint32_t badpacking = uint32_t(vol0.size());
        // The version 3 header promises 9 bytes from 2 packed ones, which hold a single 9-bit
        // code, so unpacking must fail. In version 2 the same place is simply a sound of 2 bytes.
        const bytes packedbad = v3 ? bytes{0x12, 0x34, 0, 9, 0, 2, 0, 0x01, 0x01} : bytes{0x12, 0x34, 0, 2, 0, 1, 2};
        vol0.insert(vol0.end(), packedbad.begin(), packedbad.end());
        const uint32_t toolong = uint32_t(vol0.size());
        const bytes longer = v3 ? bytes{0x12, 0x34, 0, 50, 0, 50, 0, 1, 2, 3} : bytes{0x12, 0x34, 0, 50, 0, 1, 2, 3};
        vol0.insert(vol0.end(), longer.begin(), longer.end());
        const uint32_t cut = uint32_t(vol0.size());
        vol0.insert(vol0.end(), {0x12, 0x34, 0, 5});
        writefile(dir + "/" + volumename(g, 0), vol0);

        // The place of a case in this list is also its sound number, as the table is built from
        // the list in order. The first case must stay first: sound 0 is read once more after the
        // loop.
        const struct {
            const char* name;
            std::optional<std::array<uint8_t, 3>> entry;
            soundread expected;
        } cases[] = {
            {"a sound", tableentry(0, sound0), soundread::ok},
            {"none", std::nullopt, soundread::noentry},
            {"past the volume's end", tableentry(0, uint32_t(vol0.size() + 100)), soundread::broken},
            {"inside a resource", tableentry(0, sound0 + 2), soundread::broken},
            {"another volume's resource", tableentry(0, vol0end), soundread::broken},
            // Bad packing in a version 3 game; a whole two bytes in version 2.
            {"packed", tableentry(0, badpacking), v3 ? soundread::broken : soundread::ok},
            {"longer than the volume", tableentry(0, toolong), soundread::broken},
            {"a header cut short", tableentry(0, cut), soundread::broken},
            {"a missing volume", tableentry(3, 0), soundread::novolume},
            // Version 3 marks pictures, whose packing is their own.
            {"a picture", tableentry(0, 0), v3 ? soundread::broken : soundread::ok},
        };
        bytes table;
        for (const auto& c : cases) {
            const std::array<uint8_t, 3> e = c.entry ? *c.entry : std::array<uint8_t, 3>{0xFF, 0xFF, 0xFF};
            table.insert(table.end(), e.begin(), e.end());
        }
        if (v3) {
            // All four offsets are 8, right behind the header. The sound table still runs to the
            // end of the file, since an offset equal to its own start does not end it.
            const bytes offsets = {8, 0, 8, 0, 8, 0, 8, 0};
            table.insert(table.begin(), offsets.begin(), offsets.end());
        }
        // Replaces the table that writegame made, so findgame and readtable see the crafted
        // entries.
        writefile(dir + "/" + tablename(g), table);
        const auto game = findgame(dir);
        ASSERT_TRUE(game);
        const auto t = readtable(*game);
        ASSERT_TRUE(t);
        for (size_t n = 0; n < std::size(cases); n++) {
            bytes sound;
            EXPECT_EQ(readgamesound(*game, *t, int(n), sound), cases[n].expected)
                << cases[n].name << (v3 ? " (v3)" : " (v2)");
        }
        bytes sound;
        ASSERT_EQ(readgamesound(*game, *t, 0, sound), soundread::ok);
        EXPECT_EQ(sound, text("sound zero"));
        // The first number past the table, the highest sound number, one above it and a negative
        // one: each counts as no entry, not as damage.
        for (int n : {int(std::size(cases)), 255, 256, -1})
            EXPECT_EQ(readgamesound(*game, *t, n, sound), soundread::noentry) << n;
    }
}

TEST(GameRead, NamesMatchInAnyCase)
{
    const struct {
        const char* name;
        gameversion version;
        std::vector<std::string> files;  // the table file first, then the volume
        bool found;
    } cases[] = {
        {"small letters", gameversion::v2, {"snddir", "vol.0"}, true},
        {"mixed", gameversion::v2, {"SndDir", "Vol.0"}, true},
        {"version 3 in small letters", gameversion::v3, {"kq4dir", "kq4vol.0"}, true},
        {"version 3 mixed", gameversion::v3, {"Kq4Dir", "KQ4vol.0"}, true},
        {"version 3 without volumes", gameversion::v3, {"KQ4DIR", "GRVOL.0"}, false},
        {"the other tables are no version 3 table", gameversion::v3, {"LOGDIR", "LOGVOL.0"}, false},
    };
    for (const auto& c : cases) {
        craftedgame g;
        g.version = c.version;
        g.parts = {{SOUND, 2, 0, text("the sound")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        // writegame uses its own spelling of the names, so the files are renamed afterwards to the
        // spelling under test.
        ASSERT_EQ(0, rename((dir + "/" + tablename(g)).c_str(), (dir + "/" + c.files[0]).c_str())) << c.name;
        ASSERT_EQ(0, rename((dir + "/" + volumename(g, 0)).c_str(), (dir + "/" + c.files[1]).c_str())) << c.name;
        const auto game = findgame(dir);
        ASSERT_EQ(game.has_value(), c.found) << c.name;
        if (!game)
            continue;
        EXPECT_EQ(game->version, c.version) << c.name;
        // The game must give back the names as they stand in the directory, not a fixed spelling:
        // where case matters, the files could not be opened otherwise.
        EXPECT_EQ(game->dirfile, c.files[0]) << c.name;
        EXPECT_EQ(game->volumename(0), c.files[1]) << c.name;
        const auto t = readtable(*game);
        ASSERT_TRUE(t) << c.name;
        bytes sound;
        EXPECT_EQ(readgamesound(*game, *t, 2, sound), soundread::ok) << c.name;
        EXPECT_EQ(sound, text("the sound")) << c.name;
    }
}

TEST(GameSoundPath, NamesGiveNumbers)
{
    // The name needs "sound." in any case and then exactly three digits, up to 255. The sign in
    // "sound.+12" fills a third place but is no digit, so it must not pass as 12.
    const std::pair<const char*, int> cases[] = {
        {"sound.012", 12}, {"SOUND.000", 0}, {"Sound.255", 255}, {"sound.256", -1}, {"sound.12", -1},
        {"sound.0123", -1}, {"sound.+12", -1}, {"sound 012", -1}, {"snd.012", -1}, {"", -1},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(soundnumber(name), number) << name;
    // Small letters and zeros up to three digits, the form that soundnumber reads back.
    EXPECT_EQ(soundname(7), "sound.007");
    EXPECT_EQ(soundname(255), "sound.255");
}

TEST(GameSoundPath, AGameSoundIsAPathWithoutAFile)
{
    craftedgame g;
    g.parts = {{SOUND, 1, 0, text("one")}};
    const std::string dir = scratchdir(), other = scratchdir();
    writegame(g, dir);
    // This file really exists, so its path must mean the file, although the name would fit a sound
    // of the game.
    writefile(dir + "/sound.003", text("a song file of its own"));
    const struct {
        std::string path;
        bool game;
        int number;
    } cases[] = {
        {dir + "/sound.001", true, 1},
        {dir + "/SOUND.200", true, 200},
        {dir + "/sound.003", false, 0},
        {dir + "/sound.256", false, 0},
        {dir + "/song.snd", false, 0},
        {other + "/sound.001", false, 0},
    };
    for (const auto& c : cases) {
        const auto ref = gamesoundat(c.path);
        ASSERT_EQ(ref.has_value(), c.game) << c.path;
        if (ref) {
            EXPECT_EQ(ref->gamedir, dir) << c.path;
            EXPECT_EQ(ref->number, c.number) << c.path;
        }
    }
}

}  // namespace
