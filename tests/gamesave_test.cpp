// Saving a sound into an AGI game: only that sound changes, volumes only
// grow, the table file is replaced whole; refusals change nothing; a save
// killed in the middle leaves the game as it was; saves of two processes at
// once lose nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "craftedgame.h"
#include "game/agigame.h"
#include "game/gamesave.h"
#include "privilege.h"
#include "testfiles.h"

namespace {

using gamefiles = std::map<std::string, bytes>;

bytes text(const std::string& s)
{
    return bytes(s.begin(), s.end());
}

// Every file of the directory, by name.
gamefiles snapshot(const std::string& dir)
{
    gamefiles files;
    DIR* d = opendir(dir.c_str());
    if (!d)
        throw std::runtime_error("cannot list " + dir);
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            files[name] = readfile(dir + "/" + name);
    }
    closedir(d);
    return files;
}

std::string copygame(const std::string& from)
{
    const std::string dir = scratchdir();
    for (const auto& [name, data] : snapshot(from))
        writefile(dir + "/" + name, data);
    return dir;
}

bool isvolume(const std::string& name)
{
    return name.find("VOL.") != std::string::npos || name.find("vol.") != std::string::npos;
}

// What a save may do to the files it found: volumes only grow, every other
// file but the table file is as it was. The table file is the caller's to
// check.
void expectonlygrown(const gamefiles& before, const gamefiles& after, const std::string& tablefile,
                     const std::string& what)
{
    for (const auto& [name, old] : before) {
        const auto now = after.find(name);
        ASSERT_NE(now, after.end()) << what << ": " << name << " is gone";
        if (isvolume(name)) {
            ASSERT_GE(now->second.size(), old.size()) << what << ": " << name << " shrank";
            EXPECT_TRUE(std::equal(old.begin(), old.end(), now->second.begin())) << what << ": " << name
                                                                                 << " changed its old bytes";
        } else if (name != tablefile) {
            EXPECT_EQ(now->second, old) << what << ": " << name << " changed";
        }
    }
}

std::optional<bytes> readsound(const std::string& dir, int number, soundread* why = nullptr)
{
    const auto game = findgame(dir);
    if (!game)
        return std::nullopt;
    const auto table = readtable(*game);
    if (!table)
        return std::nullopt;
    bytes out;
    const soundread r = readgamesound(*game, *table, number, out);
    if (why)
        *why = r;
    return r == soundread::ok ? std::optional<bytes>(out) : std::nullopt;
}

// Every sound the game's table places, read.
std::map<int, bytes> allsounds(const std::string& dir)
{
    std::map<int, bytes> sounds;
    const auto game = findgame(dir);
    const auto table = game ? readtable(*game) : std::nullopt;
    if (!table)
        return sounds;
    for (int n : gamesounds(*table))
        readgamesound(*game, *table, n, sounds[n]);
    return sounds;
}

// The resource a table entry leads to, as the volume holds it: header and all.
bytes storedat(const std::string& dir, int number, size_t length)
{
    const auto game = findgame(dir);
    const auto table = readtable(*game);
    const auto place = table->place(number);
    if (!place)
        return {};
    const bytes vol = readfile(game->path(game->volumename(int(place->volume))));
    const size_t end = std::min(vol.size(), place->offset + length);
    return bytes(vol.begin() + long(place->offset), vol.begin() + long(end));
}

// The real games: each sound edited and saved, then saved unchanged into a
// new slot.
TEST(GameSave, RealGamesChangeOnlyTheSoundSaved)
{
    for (const char* name : {"demoquest", "ocanada"}) {
        const std::string original = std::string(CORPUS_DIR) + "/games/" + name;
        const std::map<int, bytes> sounds = allsounds(original);
        ASSERT_FALSE(sounds.empty()) << name;
        for (const auto& [n, sound] : sounds) {
            const std::string what = std::string(name) + " sound " + std::to_string(n);
            const std::string dir = copygame(original);
            const gamefiles before = snapshot(dir);
            bytes edited = sound;
            edited[edited.size() / 2] ^= 0x5A;
            edited.insert(edited.end(), {0x10, 0x00, 0x55, 0x01, 0x0F});
            ASSERT_EQ(savegamesound(dir, n, edited, true), soundsave::done) << what;
            const gamefiles after = snapshot(dir);
            expectonlygrown(before, after, "SNDDIR", what);
            const bytes& oldtable = before.at("SNDDIR");
            const bytes& newtable = after.at("SNDDIR");
            ASSERT_EQ(newtable.size(), oldtable.size()) << what;
            for (size_t k = 0; k < oldtable.size(); k++) {
                if (k / 3 != size_t(n)) {
                    EXPECT_EQ(newtable[k], oldtable[k]) << what << ": SNDDIR byte " << k;
                }
            }
            std::map<int, bytes> expected = sounds;
            expected[n] = edited;
            EXPECT_EQ(allsounds(dir), expected) << what;
        }

        const std::string dir = copygame(original);
        int slot = 100;
        for (const auto& [n, sound] : sounds) {
            const gamefiles before = snapshot(dir);
            ASSERT_EQ(savegamesound(dir, slot, sound, false), soundsave::done) << name << " into " << slot;
            expectonlygrown(before, snapshot(dir), "SNDDIR", name);
            EXPECT_EQ(readsound(dir, slot), sound) << name << " sound " << n << " in slot " << slot;
            EXPECT_EQ(readsound(dir, n), sound) << name << " sound " << n;
            const gamefiles saved = snapshot(dir);
            EXPECT_EQ(savegamesound(dir, n, text("other"), false), soundsave::exists) << name;
            EXPECT_EQ(snapshot(dir), saved) << name << ": a refused save changed the game";
            slot++;
        }
    }
}

// The table file's bytes other than the sound table's: the four offsets
// but the sound one, and every byte outside the sound table.
void expectothertableskept(const bytes& before, const bytes& after, const std::string& what)
{
    const auto old = parsetable(gameversion::v3, before);
    ASSERT_TRUE(old) << what;
    ASSERT_GE(after.size(), before.size()) << what;
    for (size_t k = 0; k < before.size(); k++) {
        const bool soundoffset = k == 6 || k == 7;
        const bool soundtable = k >= old->start && k < old->end;
        if (!soundoffset && !soundtable) {
            EXPECT_EQ(after[k], before[k]) << what << ": byte " << k;
        }
    }
}

// A version 3 game: its sounds packed, saved unpacked; the logic, picture
// and view tables as they were, wherever the sound table is.
TEST(GameSave, Version3StoresUnpackedAndKeepsTheOtherTables)
{
    const bytes packedsound = text("a packed sound, packed sound, packed sound, packed sound");
    const std::array<gamesection, 4> orders[] = {{LOGIC, PICTURE, VIEW, SOUND}, {SOUND, LOGIC, PICTURE, VIEW},
                                                 {LOGIC, SOUND, PICTURE, VIEW}};
    for (const auto& order : orders) {
        craftedgame g;
        g.version = gameversion::v3;
        g.order = order;
        g.parts = {{LOGIC, 0, 0, text("logic zero")},  {LOGIC, 3, 0, text("logic three")},
                   {PICTURE, 1, 0, text("picture")},   {SOUND, 2, 0, packedsound, true},
                   {VIEW, 0, 0, text("view")},         {SOUND, 4, 0, text("sound four")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        const std::string what = "sound table at " + std::to_string(std::find(order.begin(), order.end(), SOUND) -
                                                                     order.begin());
        const bytes edited = text("the sound, now stored as it is");
        const struct {
            int number;
            const bytes& data;
        } saves[] = {{2, edited}, {4, packedsound}, {40, edited}};
        for (const auto& s : saves) {
            const gamefiles before = snapshot(dir);
            const std::map<int, bytes> sounds = allsounds(dir);
            ASSERT_EQ(savegamesound(dir, s.number, s.data, true), soundsave::done) << what;
            const gamefiles after = snapshot(dir);
            expectonlygrown(before, after, "KQ4DIR", what);
            expectothertableskept(before.at("KQ4DIR"), after.at("KQ4DIR"), what);
            const size_t n = s.data.size();
            const bytes header = {0x12, 0x34, 0, uint8_t(n), uint8_t(n >> 8), uint8_t(n), uint8_t(n >> 8)};
            EXPECT_EQ(storedat(dir, s.number, 7), header) << what << ": sound " << s.number;
            std::map<int, bytes> expected = sounds;
            expected[s.number] = s.data;
            EXPECT_EQ(allsounds(dir), expected) << what;
            const auto table = parsetable(gameversion::v3, after.at("KQ4DIR"));
            ASSERT_TRUE(table);
            EXPECT_EQ(table->entries(), std::max<size_t>(5, size_t(s.number + 1))) << what;
        }
    }
}

// A number past the end of the table grows it with empty entries; a piece
// of an entry at its end is made a whole empty one.
TEST(GameSave, ANumberPastTheEndGrowsTheTable)
{
    const struct {
        const char* name;
        bytes table;
        int number;
    } cases[] = {
        {"empty", {}, 3},
        {"two entries", {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF}, 9},
        {"a piece of an entry", {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x01}, 4},
        {"the last number", {0x00, 0x00, 0x00}, 255},
    };
    for (const auto& c : cases) {
        craftedgame g;
        g.parts = {{LOGIC, 0, 0, text("logic")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        writefile(dir + "/SNDDIR", c.table);
        const size_t volsize = readfile(dir + "/VOL.0").size();
        ASSERT_EQ(savegamesound(dir, c.number, text("new"), true), soundsave::done) << c.name;
        const bytes table = readfile(dir + "/SNDDIR");
        ASSERT_EQ(table.size(), 3 * size_t(c.number + 1)) << c.name;
        const size_t whole = c.table.size() / 3 * 3;
        for (size_t k = 0; k + 3 < table.size(); k++)
            EXPECT_EQ(table[k], k < whole ? c.table[k] : 0xFF) << c.name << ": byte " << k;
        const auto entry = tableentry(0, uint32_t(volsize));
        EXPECT_TRUE(std::equal(entry.begin(), entry.end(), table.end() - 3)) << c.name;
        EXPECT_EQ(readsound(dir, c.number), text("new")) << c.name;
    }
}

// A resource may end at the 1 MiB the offsets reach, not past it; one that
// would starts the next volume.
TEST(GameSave, AFullVolumeStartsTheNext)
{
    const bytes sound(10, 0x42);
    const uint32_t limit = 1u << 20;
    const struct {
        const char* name;
        uint32_t volsize;
        unsigned volume;
    } cases[] = {{"ends at the limit", limit - 15, 0}, {"one byte past it", limit - 14, 1}, {"full", limit, 1}};
    for (const auto& c : cases) {
        craftedgame g;
        g.parts = {{SOUND, 0, 0, text("old sound")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        bytes vol = readfile(dir + "/VOL.0");
        vol.resize(c.volsize, 0xEE);  // stale bytes, as real games have
        writefile(dir + "/VOL.0", vol);
        const gamefiles before = snapshot(dir);
        ASSERT_EQ(savegamesound(dir, 1, sound, true), soundsave::done) << c.name;
        const gamefiles after = snapshot(dir);
        expectonlygrown(before, after, "SNDDIR", c.name);
        const uint32_t offset = c.volume == 0 ? c.volsize : 0;
        const auto entry = tableentry(c.volume, offset);
        const bytes& table = after.at("SNDDIR");
        ASSERT_EQ(table.size(), 6u) << c.name;
        EXPECT_TRUE(std::equal(entry.begin(), entry.end(), table.begin() + 3)) << c.name;
        EXPECT_EQ(after.count("VOL.1"), c.volume == 1 ? 1u : 0u) << c.name;
        if (c.volume == 1) {
            EXPECT_EQ(after.at("VOL.0"), vol) << c.name;
        }
        EXPECT_EQ(readsound(dir, 1), sound) << c.name;
        EXPECT_EQ(readsound(dir, 0), text("old sound")) << c.name;
    }
}

// The saves that are refused: each leaves every file as it was.
TEST(GameSave, RefusalsChangeNothing)
{
    const uint32_t limit = 1u << 20;
    const struct {
        const char* name;
        void (*damage)(const std::string& dir);
        int number;
        size_t length;
        soundsave expected;
    } cases[] = {
        {"sixteen volumes, the last full",
         [](const std::string& dir) {
             for (int n = 1; n < 16; n++)
                 writefile(dir + "/VOL." + std::to_string(n), {});
             ASSERT_EQ(0, truncate((dir + "/VOL.15").c_str(), off_t(limit - 14)));
         },
         1, 10, soundsave::full},
        {"no volumes", [](const std::string& dir) { std::remove((dir + "/VOL.0").c_str()); }, 1, 10,
         soundsave::novolumes},
        {"a resource over 65,535 bytes", [](const std::string&) {}, 1, 65536, soundsave::toolong},
        {"a sound there without replacing", [](const std::string&) {}, 0, 10, soundsave::exists},
        {"no game", [](const std::string& dir) { std::remove((dir + "/SNDDIR").c_str()); }, 1, 10,
         soundsave::notgame},
    };
    for (const auto& c : cases) {
        craftedgame g;
        g.parts = {{SOUND, 0, 0, text("old sound")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        c.damage(dir);
        const gamefiles before = snapshot(dir);
        EXPECT_EQ(savegamesound(dir, c.number, bytes(c.length, 1), false), c.expected) << c.name;
        EXPECT_EQ(snapshot(dir), before) << c.name;
    }
    // The longest resource there is fits.
    craftedgame g;
    g.parts = {{SOUND, 0, 0, text("old sound")}};
    const std::string dir = scratchdir();
    writegame(g, dir);
    EXPECT_EQ(savegamesound(dir, 1, bytes(65535, 1), false), soundsave::done);
    EXPECT_EQ(readsound(dir, 1), bytes(65535, 1));
}

TEST(GameSave, NamesKeepTheirCase)
{
    for (gameversion version : {gameversion::v2, gameversion::v3}) {
        craftedgame g;
        g.version = version;
        g.lowercase = true;
        g.parts = {{SOUND, 0, 0, text("old sound")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        bytes vol = readfile(dir + "/" + volumename(g, 0));
        vol.resize((1u << 20) - 4);
        writefile(dir + "/" + volumename(g, 0), vol);
        ASSERT_EQ(savegamesound(dir, 3, text("new"), true), soundsave::done);
        gamefiles expected = snapshot(dir);
        for (const std::string& name : {tablename(g), volumename(g, 0), volumename(g, 1)})
            EXPECT_EQ(expected.erase(name), 1u) << name;
        for (const auto& [name, data] : expected)
            EXPECT_TRUE(name == tablename(g, LOGIC) || name == tablename(g, PICTURE) || name == tablename(g, VIEW))
                << "a file the save made: " << name;
        EXPECT_EQ(readsound(dir, 3), text("new"));
    }
}

// A game the user may not write, in any of its parts: as an ordinary user
// (root writes anything), with a scratch directory that user can reach.
TEST(GameSave, AReadOnlyGameIsRefused)
{
    const struct {
        const char* name;
        mode_t table, volume, dir;
        soundsave expected;
    } cases[] = {
        {"everything writable", 0666, 0666, 0777, soundsave::done},
        {"the table file", 0444, 0666, 0777, soundsave::readonly},
        {"the volume", 0666, 0444, 0777, soundsave::readonly},
        {"the directory", 0666, 0666, 0555, soundsave::readonly},
    };
    for (const auto& c : cases) {
        craftedgame g;
        g.parts = {{SOUND, 0, 0, text("old sound")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        ASSERT_EQ(0, chmod(dir.c_str(), 0777));
        for (const auto& [name, data] : snapshot(dir))
            ASSERT_EQ(0, chmod((dir + "/" + name).c_str(), 0666));
        ASSERT_EQ(0, chmod((dir + "/SNDDIR").c_str(), c.table));
        ASSERT_EQ(0, chmod((dir + "/VOL.0").c_str(), c.volume));
        ASSERT_EQ(0, chmod(dir.c_str(), c.dir));
        const gamefiles before = snapshot(dir);
        soundsave r;
        {
            unprivileged user;
            r = savegamesound(dir, 1, text("new sound"), true);
        }
        chmod(dir.c_str(), 0777);
        EXPECT_EQ(r, c.expected) << c.name;
        if (r == soundsave::done) {
            EXPECT_EQ(readsound(dir, 1), text("new sound"));
        } else {
            EXPECT_EQ(snapshot(dir), before) << c.name;
        }
    }
}

void killself()
{
    raise(SIGKILL);
}

// A save killed once its resource is on the disk and before the table is
// replaced: the game reads as before, and the next save goes through.
TEST(GameSave, AKilledSaveLeavesTheGameAsItWas)
{
    const struct {
        const char* name;
        uint32_t volsize;  // 0: as built
    } cases[] = {{"appending to the volume", 0}, {"starting a new volume", (1u << 20) - 4}};
    for (const auto& c : cases) {
        craftedgame g;
        g.parts = {{LOGIC, 0, 0, text("logic")}, {SOUND, 0, 0, text("sound zero")}, {SOUND, 2, 0, text("two")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        if (c.volsize) {
            bytes vol = readfile(dir + "/VOL.0");
            vol.resize(c.volsize, 0xEE);
            writefile(dir + "/VOL.0", vol);
        }
        const gamefiles before = snapshot(dir);
        const std::map<int, bytes> sounds = allsounds(dir);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setgamesavehook(killself);
            savegamesound(dir, 2, text("never in the table"), true);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.name << ": status " << status;
        const gamefiles after = snapshot(dir);
        EXPECT_EQ(after.at("SNDDIR"), before.at("SNDDIR")) << c.name;
        expectonlygrown(before, after, "SNDDIR", c.name);
        EXPECT_EQ(allsounds(dir), sounds) << c.name;
        ASSERT_EQ(savegamesound(dir, 2, text("now in the table"), true), soundsave::done) << c.name;
        EXPECT_EQ(readsound(dir, 2), text("now in the table")) << c.name;
        EXPECT_EQ(readsound(dir, 0), text("sound zero")) << c.name;
    }
}

bytes soundfor(int number, int round)
{
    return text("sound " + std::to_string(number) + " of round " + std::to_string(round));
}

// Two programs saving into one game at once, each its own numbers, many
// times over: every save of both is in the table at the end.
TEST(GameSave, SavesAtOnceLoseNothing)
{
    constexpr int SAVES = 50;
    const int firsts[] = {10, 150};
    for (gameversion version : {gameversion::v2, gameversion::v3}) {
        craftedgame g;
        g.version = version;
        g.parts = {{LOGIC, 0, 0, text("logic")}, {SOUND, 0, 0, text("sound zero")}};
        const std::string dir = scratchdir();
        writegame(g, dir);
        std::vector<pid_t> children;
        for (int first : firsts) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Each number saved twice, the second time replacing.
                int failures = 0;
                for (int k = 0; k < SAVES; k++)
                    failures += savegamesound(dir, first + k % 25, soundfor(first + k % 25, k / 25), true) !=
                                soundsave::done;
                _exit(failures);
            }
            children.push_back(child);
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed saves: " << WEXITSTATUS(status);
        }
        std::map<int, bytes> expected = {{0, text("sound zero")}};
        for (int first : firsts)
            for (int n = first; n < first + 25; n++)
                expected[n] = soundfor(n, 1);
        EXPECT_EQ(allsounds(dir), expected) << (version == gameversion::v3 ? "version 3" : "version 2");
    }
}

}  // namespace
