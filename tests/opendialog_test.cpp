// The Open File dialog driven as a person would: pages and arrows, keys and
// clicks, directories, the directory field, and files it cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "dialogfix.h"
#include "editor/editor.h"
#include "editor/shell/dialogs/chooser.h"
#include "editor/shell/dialogs/opendialog.h"
#include "editor/shell/noteedit.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "graphics/names.h"
#include "pixels.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "privilege.h"
#include "scratchgame.h"
#include "screenfix.h"

namespace fs = std::filesystem;

namespace {

class OpenDialog : public DialogTest {
protected:
    // Songs f00.snd, f01.snd, ...: with ".." before them, file k is entry k + 1.
    void makesongs(int n)
    {
        for (int k = 0; k < n; k++) {
            char name[16];
            std::snprintf(name, sizeof name, "f%02d.snd", k);
            writefile(path(name), songfilebytes({static_cast<uint16_t>(k + 1)}));
        }
    }
    // The listing as getnams reads and draws it.
    void list()
    {
        getnams(&fs_, &sds, &snds, &curb, &curf, nams);
    }
    int fs_ = 0, sds = 0, snds = 0, curb = 0, curf = 0;
    std::vector<std::string> nams;
};

std::string repeat(const std::string& line, int n)
{
    std::string out;
    for (int i = 0; i < n; i++)
        out += line + "\n";
    return out;
}

const std::string NEXTPAGE = "click 238 66";
const std::string PREVPAGE = "click 84 66";

TEST_F(OpenDialog, PageArrowsOnlyWithMoreThanOnePage)
{
    const struct { int files; bool arrows; } cases[] = {{23, false}, {24, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files + 1);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        makesongs(c.files);
        noisescreen(1);
        list();
        EXPECT_EQ(sds + fs_, c.files + 1);
        if (!c.arrows) {
            EXPECT_TRUE(allof(81, 63, 87, 70, GRAY1));
            EXPECT_TRUE(allof(235, 63, 241, 70, GRAY1));
            continue;
        }
        EXPECT_TRUE(celshown(LeftGray, 81, 63));
        EXPECT_TRUE(celshown(Right, 235, 63));
        putnams(fs_, sds, snds, 24, 24, nams);
        EXPECT_TRUE(celshown(Left, 81, 63));
        EXPECT_TRUE(celshown(RightGray, 235, 63));
    }
}

// The entry opened at the end tells where the selection and the page went:
// a click on a slot of the page shown opens it only when it is selected.
TEST_F(OpenDialog, SelectionMovesByKeysArrowsAndClicks)
{
    makesongs(60);  // entries 0 ("..") to 60, pages at 0, 24 and 48
    const struct { const char* what; std::string script; std::string opened; } cases[] = {
        {"down past the page", repeat("ext down", 24) + clickslot(0), "f23.snd"},
        {"up back a page", repeat("ext down", 24) + "ext up\n" + clickslot(23), "f22.snd"},
        {"right stops at the last entry", repeat("ext right", 6) + "key enter\n", "f59.snd"},
        {"left stops at the first entry", "ext down\next down\next left\next down\nkey enter\n", "f00.snd"},
        {"next page keeps the place", repeat("ext down", 5) + NEXTPAGE + "\n" + clickslot(5), "f28.snd"},
        {"next page to a short page ends at its last entry",
         repeat("ext down", 20) + NEXTPAGE + "\n" + NEXTPAGE + "\nkey enter\n", "f59.snd"},
        {"previous page", NEXTPAGE + "\n" + NEXTPAGE + "\n" + PREVPAGE + "\n" + clickslot(0), "f23.snd"},
        {"a click selects, the second opens", clickslot(14) + clickslot(14), "f13.snd"},
        {"a click selects only", clickslot(14) + "key esc\n", ""},
        {"an empty slot does nothing", NEXTPAGE + "\n" + NEXTPAGE + "\n" + clickslot(20) + "key esc\n", ""},
        {"the close mark", "click 82 39\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetsong();
        restart();
        script(c.script);
        load();
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(ed.file.fname, c.opened);
        EXPECT_EQ(plat_getcwd(), dir);
        if (!c.opened.empty()) {
            EXPECT_EQ(ed.song.voicehead[0]->data.duration, std::stoi(c.opened.substr(1, 2)) + 1);
        }
    }
}

TEST_F(OpenDialog, DirectoriesAreEnteredAndListedFirst)
{
    fs::create_directory(path("zsub"));
    fs::create_directory(path(".hidden"));
    writefile(path("a.snd"), emptysongfile());
    writefile(path(".dot.snd"), emptysongfile());
    writefile(path("zsub/in.snd"), songfilebytes({7}));
    noisescreen(2);
    list();
    EXPECT_EQ(nams, (std::vector<std::string>{"..", "zsub", "a.snd"}));
    EXPECT_EQ(sds, 2);

    // zsub is entry 1: entered with Enter; in it, in.snd is entry 1.
    script("ext down\nkey enter\next down\nkey enter\n");
    load();
    EXPECT_EQ(plat_getcwd(), path("zsub"));
    EXPECT_EQ(ed.file.fname, "in.snd");
    EXPECT_EQ(ed.song.voicehead[0]->data.duration, 7);

    // ".." leads back.
    restart();
    script(clickslot(0) + "key esc\n");
    load();
    EXPECT_EQ(plat_getcwd(), dir);
}

// At the root there is no ".." and entering a directory makes no double
// separator: entry 0 is the first directory of "/".
TEST_F(OpenDialog, FromTheRoot)
{
    ASSERT_TRUE(plat_chdir("/"));
    std::vector<std::string> dirs;
    for (const plat_dirent& e : plat_listdir())
        if (e.isdir)
            dirs.push_back(e.name);
    ASSERT_FALSE(dirs.empty());
    std::sort(dirs.begin(), dirs.end());
    EXPECT_NE(dirs[0], "..");
    script("key enter\nkey esc\n");
    load();
    EXPECT_EQ(plat_getcwd(), fs::canonical("/" + dirs[0]).string());
}

// The pixels of colour 15 in entry slot k of the page on the screen.
std::vector<pixel> entrypixels(int k)
{
    const slotrect e = entryrect(k);
    std::vector<pixel> lit;
    for (int yy = e.y1; yy <= e.y2; yy++)
        for (int xx = e.x1; xx <= e.x2; xx++)
            if (pget(xx, yy) == 15)
                lit.push_back({xx - e.x1, yy - e.y1});
    return lit;
}

// A name that fits the two parts of its entry shows as an 8.3 name does;
// any other uses the whole entry and, when even that is too narrow, is cut
// in the middle so that its end shows. Names keep their case.
TEST_F(OpenDialog, NamesAreShownWithinTheirEntry)
{
    writefile(path("README"), {});
    writefile(path("SONG.SND"), {});
    writefile(path("a-rather-long-song-name.sound-file"), {});
    writefile(path("song.snd"), {});
    noisescreen(4);
    list();
    ASSERT_EQ(nams[3], "a-rather-long-song-name.sound-file");
    EXPECT_TRUE(showsonly(83, 79, 159, 84, 15, [] { writename(84, 80, "README", 15); }));
    EXPECT_TRUE(showsonly(83, 85, 159, 90, 15, [] {
        writename(84, 86, "SONG", 15);
        writename(136, 86, "SND", 15);
    }));
    EXPECT_NE(entrypixels(2), entrypixels(4));  // SONG.SND and song.snd

    // The long name: within the entry, ending with the name's own end.
    const std::vector<pixel> cut = entrypixels(3);
    ASSERT_FALSE(cut.empty());
    int last = 0;
    for (const pixel& p : cut)
        last = std::max(last, 83 + p.first);
    EXPECT_LE(last, 159);
    EXPECT_GE(last, 150);
    const int endx = last - namewide("file") + 1;
    EXPECT_TRUE(showsonly(endx, 92, 159, 97, 15, [&] { writename(endx, 92, "file", 15); }));
}

// Game files share a prefix and differ at the end; with names that differ
// only in case, every entry of the page looks different from every other.
TEST_F(OpenDialog, NamesThatShareAPrefixLookApart)
{
    for (int k = 0; k <= 20; k++) {
        char name[32];
        std::snprintf(name, sizeof name, "kq1.snd%03d", k);
        writefile(path(name), {});
    }
    writefile(path("demoquest.snd025"), {});
    writefile(path("a.snd"), {});
    writefile(path("A.snd"), {});
    noisescreen(2);
    list();
    ASSERT_EQ(sds + fs_, 25);
    std::vector<std::vector<pixel>> shown;
    for (int k = 0; k < PAGE; k++)
        shown.push_back(entrypixels(k));
    for (int a = 0; a < PAGE; a++)
        for (int b = a + 1; b < PAGE; b++)
            EXPECT_NE(shown[a], shown[b]) << nams[a] << " and " << nams[b];
}

// A directory that may be entered but not read lists nothing: clicks, the
// cursor keys and Enter do nothing, Esc leaves.
TEST_F(OpenDialog, AnEmptyListing)
{
    fs::create_directory(path("closed"));
    chmod(path("closed").c_str(), 0333);
    unprivileged user;
    ASSERT_TRUE(plat_chdir(path("closed")));
    script(clickslot(0) + clickslot(0) + "ext down\next right\nkey enter\nmove 300 180\nshot empty.png\nkey esc\n");
    load();
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(plat_getcwd(), path("closed"));
    EXPECT_EQ(ed.file.fname, "");
    const auto screen = shot("empty.png");
    ASSERT_FALSE(screen.empty());
    for (int yy = 72; yy <= 145; yy++)
        for (int xx = 82; xx <= 240; xx++)
            if (xx != 161) {
                ASSERT_TRUE(at(screen, xx, yy, 0)) << xx << "," << yy;
            }
}

TEST_F(OpenDialog, FiveThousandFilesPageToTheEnd)
{
    for (int k = 0; k < 5000; k++) {
        char name[16];
        std::snprintf(name, sizeof name, "s%04d.snd", k);
        writefile(path(name), k == 4999 ? songfilebytes({42}) : bytes{});
    }
    // 5001 entries: the last page starts at entry 4992 (file s4991).
    script(repeat(NEXTPAGE, 208) + "move 300 180\nshot last.png\n" + clickslot(8) + clickslot(8));
    load();
    EXPECT_EQ(ed.file.fname, "s4999.snd");
    EXPECT_EQ(ed.song.voicehead[0]->data.duration, 42);

    const auto screen = shot("last.png");
    ASSERT_FALSE(screen.empty());
    std::vector<uint8_t> fb = snapshot();
    std::copy(screen.begin(), screen.end(), plat_framebuffer());
    EXPECT_TRUE(celshown(Left, 81, 63));
    EXPECT_TRUE(celshown(RightGray, 235, 63));
    EXPECT_TRUE(showsonly(82, 72, 240, 145, 15, [] {
        for (int r = 0; r < 9; r++) {
            writename(84, 74 + 6 * r, "s" + std::to_string(4991 + r), 15);
            writename(136, 74 + 6 * r, "snd", 15);
        }
    }));
    std::copy(fb.begin(), fb.end(), plat_framebuffer());
}

TEST_F(OpenDialog, TheDirectoryField)
{
    fs::create_directory(path("sub"));
    const std::string field = "click 150 58\n";
    const size_t len = dir.size();
    const struct { const char* what; std::string script; std::string cwd; } cases[] = {
        {"a relative path changes nothing", field + backspaces(len) + "type sub\nkey enter\nkey esc\n", dir},
        {"Esc changes nothing", field + "type /sub\nkey esc\nkey esc\n", dir},
        {"an absolute path is entered", field + "type /sub\nkey enter\nkey esc\n", path("sub")},
        {"a failed change shows its box", field + backspaces(len) + "type /no/such/place\nkey enter\n" +
                                              "move 300 180\nshot box.png\nkey x\nkey esc\n", dir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(plat_chdir(dir));
        restart();
        script(c.script);
        load();
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(plat_getcwd(), c.cwd);
    }
    const auto box = shot("box.png");
    ASSERT_FALSE(box.empty());
    EXPECT_TRUE(at(box, 81, 74, DARKGRAY1) && at(box, 241, 105, DARKGRAY1));
    EXPECT_TRUE(at(box, 82, 75, 12) && at(box, 240, 104, 12));
    std::vector<uint8_t> fb = snapshot();
    std::copy(box.begin(), box.end(), plat_framebuffer());
    EXPECT_TRUE(showsonly(82, 75, 240, 104, 0, [] {
        writexy(87, 81, "Drive or directory not found.", 0);
        writexy(91, 94, "Press any key...", 0);
    }));
    std::copy(fb.begin(), fb.end(), plat_framebuffer());
}

// In a game's directory the game's sounds come after the subdirectories
// and before the files, in number order. A file of a sound's name beside
// the game is listed as a file, and each entry opens its own song.
TEST_F(OpenDialog, AGamesSoundsAreListedBesideItsFiles)
{
    const std::string game = copygame("demoquest", dir);
    fs::create_directory(game + "/music");
    writefile(game + "/sound.002", songfilebytes({7}));
    setentry(game, 10, 0, 0x14037);  // sound 25's place
    ASSERT_TRUE(plat_chdir(game));
    list();
    EXPECT_EQ(nams, (std::vector<std::string>{"..", "music", "sound.001", "sound.002", "sound.010", "sound.025",
                                              "LOGDIR", "OBJECT", "PICDIR", "SNDDIR", "VIEWDIR", "VOL.0",
                                              "WORDS.TOK", "sound.002"}));
    EXPECT_EQ(sds, 2);
    EXPECT_EQ(snds, 4);
    EXPECT_EQ(fs_, 8);

    const struct { const char* what; int entry; int gamesound; bytes song; } cases[] = {
        {"the game's sound 2", 3, 2, gamesoundbytes(game, 2)},
        {"the file sound.002", 13, -1, songfilebytes({7})},
        {"the game's sound 10", 4, 10, gamesoundbytes(game, 25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetsong();
        restart();
        script(repeat("ext down", c.entry) + "key enter\n");
        load();
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(ed.file.gamesound, c.gamesound);
        EXPECT_EQ(ed.file.songpath, game + "/" + nams[c.entry]);
        EXPECT_EQ(songbytes(), c.song);
    }
}

// Files and game's sounds it cannot use are reported in a box over the
// dialog's place; the song, its name and its saved state stay as they were.
TEST_F(OpenDialog, FilesItCannotUse)
{
    // The directory is a game whose sound 3 points past its volume's end
    // and whose sound 4 holds no song.
    writefile(path("SNDDIR"), {});
    writefile(path("VOL.0"), {});
    setentry(dir, 3, 0, 100);
    setentry(dir, 4, 0, appendresource(dir, {'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    writefile(path("a-text.txt"), {'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    writefile(path("c-locked.snd"), emptysongfile());
    chmod(path("c-locked.snd").c_str(), 0);
    // The box of a file that is no sound is (90, 60) to (230, 100); a longer
    // line widens it about x = 160.
    const struct { const char* what; int entry; const char* line; int x1, x2; } cases[] = {
        {"no AGI sound", 5, "is not an AGI sound file.", 90, 230},
        {"no permission to read", 6, "Error openning sound file.", 84, 236},
        {"a game's sound that points at nothing", 1, "Error openning sound file.", 84, 236},
        {"a game's sound that holds no song", 2, "is not an AGI sound file.", 90, 230},
    };
    const std::string names[] = {"..", "sound.003", "sound.004", "SNDDIR", "VOL.0", "a-text.txt", "c-locked.snd"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetsong();
        setvoice(2, {mknote(2, 5, 3, 32)});
        setsongfile("mine.snd");
        ed.file.saved = FALSE;
        restart();
        unprivileged user;
        script(repeat("ext down", c.entry) + "key enter\nmove 300 180\nshot box.png\nkey space\n");
        load();
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(ed.file.fname, "mine.snd");
        EXPECT_EQ(ed.file.saved, FALSE);
        EXPECT_EQ(ed.song.maxi[1], 1);
        const auto box = shot("box.png");
        ASSERT_FALSE(box.empty());
        std::vector<uint8_t> fb = snapshot();
        std::copy(box.begin(), box.end(), plat_framebuffer());
        const std::string name = names[c.entry];
        const int x1 = c.x1, x2 = c.x2;
        EXPECT_TRUE(at(box, x1, 60, DARKGRAY1) && at(box, x2, 100, DARKGRAY1));
        EXPECT_FALSE(at(box, x1 - 1, 80, DARKGRAY1) || at(box, x2 + 1, 80, DARKGRAY1));
        EXPECT_TRUE(showsonly(x1 + 1, 61, x2 - 1, 99, 0, [&] {
            writename(160 - namewide(name) / 2, 67, name, 0);
            writexy(x1 + 10, 74, c.line, 0);
            writexy(x1 + 10, 87, "Press any key...", 0);
        }));
        std::copy(fb.begin(), fb.end(), plat_framebuffer());
    }
}

TEST_F(OpenDialog, EverySongOfTheCorpus)
{
    for (const auto& e : fs::directory_iterator(CORPUS_DIR)) {
        const std::string name = e.path().filename().string();
        if (name.find(".snd") == std::string::npos)
            continue;
        SCOPED_TRACE(name);
        fs::copy_file(e.path(), path(name));
        resetsong();
        restart();
        curvoice = 3;
        script("ext down\nkey enter\n");
        load();
        EXPECT_EQ(curvoice, 1);
        EXPECT_EQ(ed.file.fname, name);
        EXPECT_EQ(ed.file.songpath, path(name));
        ASSERT_EQ(writesong(path("back.snd")), WRITE_OK);
        EXPECT_EQ(readfile(path("back.snd")), readfile(e.path().string()));
        fs::remove(path(name));
        fs::remove(path("back.snd"));
    }
}

}  // namespace
