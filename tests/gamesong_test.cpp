// A game's sound as the song: read through the path that names it
// (GAMEDIR/sound.NNN) or asked for by number, written back into the game,
// and every way either can fail, which keeps the song and the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

#include "editor/editor.h"
#include "editor/song/soundfile.h"
#include "game/gamedir.h"
#include "graphics/mode13.h"
#include "privilege.h"
#include "scratchgame.h"
#include "screenfix.h"

namespace fs = std::filesystem;

namespace {

class GameSong : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetsong();
        dir = scratchdir();
        chmod(dir.c_str(), 0777);
    }
    void TearDown() override { resetsong(); }
    std::string dir;
};

// Every sound of the test games: read through its path, saved back into
// the game unchanged, it reads back byte for byte, and the song's file is
// the game's sound.
TEST_F(GameSong, EverySoundRoundTripsThroughItsPath)
{
    for (const std::string name : {"demoquest", "ocanada"}) {
        const std::string game = copygame(name, dir);
        const std::vector<int> sounds = soundsof(game);
        ASSERT_FALSE(sounds.empty());
        for (int n : sounds) {
            const std::string path = game + "/" + soundname(n);
            SCOPED_TRACE(path);
            const bytes before = gamesoundbytes(game, n);
            ASSERT_EQ(readsong(path), READ_OK);
            EXPECT_EQ(ed.file.gamesound, n);
            EXPECT_EQ(ed.file.songpath, path);
            EXPECT_EQ(ed.file.fname, soundname(n));
            EXPECT_EQ(songname(), name + "/" + soundname(n));
            EXPECT_EQ(ed.file.saved, TRUE);
            ed.file.saved = FALSE;
            ASSERT_EQ(writesong(gamesoundref{game, n}, true), WRITE_OK);
            EXPECT_EQ(ed.file.saved, TRUE);
            EXPECT_EQ(gamesoundbytes(game, n), before);
        }
    }
}

// A version 3 game (its table and volumes named in small letters): its
// sound read through the path, changed and saved back reads back changed.
TEST_F(GameSong, AVersion3GamesSound)
{
    const std::string game = dir + "/mh2";
    fs::create_directory(game);
    writefile(game + "/mh2dir", {8, 0, 8, 0, 8, 0, 8, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0});
    const bytes song = readfile(std::string(CORPUS_DIR) + "/demoquest.snd001");
    const auto lo = static_cast<uint8_t>(song.size()), hi = static_cast<uint8_t>(song.size() >> 8);
    bytes volume = song;
    volume.insert(volume.begin(), {0x12, 0x34, 0, lo, hi, lo, hi});
    writefile(game + "/mh2vol.0", volume);

    ASSERT_EQ(readsong(game + "/sound.001"), READ_OK);
    EXPECT_EQ(songname(), "mh2/sound.001");
    EXPECT_EQ(songbytes(), song);
    ed.song.voicehead[0]->data.duration = 99;
    const bytes changed = songbytes();
    ASSERT_EQ(writesong(gamesoundref{game, 1}, true), WRITE_OK);
    ASSERT_EQ(readsong(game + "/sound.001"), READ_OK);
    EXPECT_EQ(songbytes(), changed);
    const bytes after = readfile(game + "/mh2vol.0");
    ASSERT_GT(after.size(), volume.size());
    EXPECT_EQ(bytes(after.begin(), after.begin() + long(volume.size())), volume);
}

// A file sound.NNN in the game's directory is itself when a path names it;
// asked for by number, the game's sound is read all the same. A path that
// is relative, or takes a detour, names the game by its directory's name.
TEST_F(GameSong, AFileBesideTheGameIsItself)
{
    const std::string game = copygame("demoquest", dir);
    const bytes file = readfile(std::string(CORPUS_DIR) + "/ocanada.snd002");
    writefile(game + "/sound.002", file);

    ASSERT_EQ(readsong(game + "/sound.002"), READ_OK);
    EXPECT_EQ(ed.file.gamesound, -1);
    EXPECT_EQ(songname(), "sound.002");
    EXPECT_EQ(songbytes(), file);

    ASSERT_EQ(readsong(gamesoundref{game, 2}), READ_OK);
    EXPECT_EQ(ed.file.gamesound, 2);
    EXPECT_EQ(ed.file.songpath, game + "/sound.002");
    EXPECT_EQ(songname(), "demoquest/sound.002");
    EXPECT_EQ(songbytes(), gamesoundbytes(game, 2));
    EXPECT_NE(songbytes(), file);

    const std::string here = fs::current_path().string();
    fs::current_path(game);
    EXPECT_EQ(readsong("sound.025"), READ_OK);
    EXPECT_EQ(ed.file.songpath, game + "/sound.025");
    fs::create_directory(game + "/sub");
    EXPECT_EQ(readsong("sub/../sound.001"), READ_OK);
    EXPECT_EQ(songname(), "demoquest/sound.001");
    EXPECT_EQ(ed.file.gamesound, 1);
    fs::current_path(here);
}

// What the game cannot give, and what is no sound, leave the song, its
// file and its unsaved changes as they were.
TEST_F(GameSong, SoundsThatCannotBeReadKeepTheSong)
{
    const std::string game = copygame("demoquest", dir);
    const uint32_t end = static_cast<uint32_t>(fs::file_size(game + "/VOL.0"));
    setentry(game, 3, 0, end + 100);                                   // past the volume's end
    setentry(game, 4, 2, 0);                                           // a volume that is missing
    setentry(game, 5, 0, 1);                                           // inside a resource: no 12 34
    setentry(game, 6, 0, appendresource(game, {'t', 'e', 'x', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const struct { int number; readresult read; } cases[] = {
        {3, READ_NOFILE}, {4, READ_NOFILE}, {5, READ_NOFILE}, {6, READ_NOTAGI}, {7, READ_NOFILE},
    };
    setvoice(2, {mknote(2, 5, 3, 32)});
    setsongfile(dir + "/mine.snd");
    ed.file.saved = FALSE;
    const bytes song = songbytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(readsong(game + "/" + soundname(c.number)), c.read);
        EXPECT_EQ(readsong(gamesoundref{game, c.number}), c.read);
        EXPECT_EQ(songbytes(), song);
        EXPECT_EQ(ed.file.songpath, dir + "/mine.snd");
        EXPECT_EQ(ed.file.gamesound, -1);
        EXPECT_EQ(ed.file.saved, FALSE);
    }
}

// Every refusal of the game leaves every byte of it, and the song unsaved.
// The longest song the format holds is one byte too long for a resource.
TEST_F(GameSong, RefusedSavesChangeNothing)
{
    // Run as an ordinary user only where the refusal is the user's.
    const struct { const char* what; void (*spoil)(const std::string& game); bool longest; bool asuser; } cases[] = {
        {"read-only", [](const std::string& game) {
             for (const auto& e : fs::directory_iterator(game))
                 chmod(e.path().c_str(), 0444);
             chmod(game.c_str(), 0555);
         }, false, true},
        {"no volumes", [](const std::string& game) { fs::remove(game + "/VOL.0"); }, false, false},
        {"no game any more", [](const std::string& game) { fs::remove(game + "/SNDDIR"); }, false, false},
        {"too long for a resource", [](const std::string&) {}, true, false},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string game = copygame("demoquest", dir + "/" + std::to_string(k++));
        ASSERT_EQ(readsong(game + "/sound.001"), READ_OK);
        if (c.longest) {
            setvoice(1, std::vector<sndtyp>(5000, mknote(1, 40, 3, 8)));
            setvoice(2, std::vector<sndtyp>(5000, mknote(2, 40, 3, 8)));
            setvoice(3, std::vector<sndtyp>(3104 - ed.song.noisevoice.size(), mknote(3, 40, 3, 8)));
            ASSERT_EQ(songbytes().size(), 65536u);
        } else {
            setvoice(1, {mknote(1, 5, 3, 32)});
        }
        ed.file.saved = FALSE;
        c.spoil(game);
        const auto before = gamefiles(game);
        {
            std::optional<unprivileged> user;
            if (c.asuser)
                user.emplace();
            EXPECT_EQ(writesong(gamesoundref{game, 1}, true), WRITE_REFUSED);
            EXPECT_EQ(writesong(gamesoundref{game, 40}, false), WRITE_REFUSED);
        }
        EXPECT_EQ(gamefiles(game), before);
        EXPECT_EQ(ed.file.saved, FALSE);
        EXPECT_EQ(ed.file.gamesound, 1);
    }
}

// Without replacing, a number that has a sound is refused: a save that was
// told the number was free must not take another program's new sound.
TEST_F(GameSong, ANumberTakenSinceIsNotReplaced)
{
    const std::string game = copygame("demoquest", dir);
    setvoice(1, {mknote(1, 5, 3, 32)});
    ed.file.saved = FALSE;
    const auto before = gamefiles(game);
    EXPECT_EQ(writesong(gamesoundref{game, 25}, false), WRITE_REFUSED);
    EXPECT_EQ(gamefiles(game), before);
    EXPECT_EQ(writesong(gamesoundref{game, 40}, false), WRITE_OK);
    EXPECT_EQ(gamesoundbytes(game, 40), songbytes());
}

}  // namespace
