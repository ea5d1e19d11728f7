// Save and Save As driven as a person would: new names and taken ones,
// refused names, and saves that fail, which keep the song, its name, its
// unsaved state and the file that was there.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include "dialogfix.h"
#include "editor/editor.h"
#include "editor/shell/dialogs/savedialog.h"
#include "editor/shell/rescue.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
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

const std::string NAMEFIELD = "click 150 96\n";
const std::string DIRFIELD = "click 150 78\n";
const bytes OLD = {1, 2, 3};

class SaveDialog : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        setvoice(1, {mknote(1, 21, 5, 32), mknote(1, 30, 4, 16)});
        setvoice(3, {mknote(3, REST, 0, 64)});
        ed.file.saved = FALSE;
    }
    // The song as the file should hold it.
    bytes song() const { return songbytes(); }
};

TEST_F(SaveDialog, SaveAsANewName)
{
    setsongfile("old.snd");
    script(NAMEFIELD + "type new.snd\nkey enter\n");
    save(1);
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(ed.file.fname, "new.snd");
    EXPECT_EQ(ed.file.saved, TRUE);
    EXPECT_EQ(readfile(path("new.snd")), song());
    EXPECT_FALSE(fs::exists(path("old.snd")));
}

TEST_F(SaveDialog, PlainSaveWritesAtOnceOrAsksForAName)
{
    setsongfile("kept.snd");
    uint8_t* fb = plat_framebuffer();
    for (int y = 191; y <= 197; y++)
        for (int x = 244; x <= 318; x++)
            fb[y * SCREEN_W + x] = 4;
    save(0);
    EXPECT_EQ(readfile(path("kept.snd")), song());
    EXPECT_EQ(ed.file.saved, TRUE);
    // The "File not saved." area is blanked, nothing around it.
    for (int y = 191; y <= 197; y++)
        for (int x = 244; x <= 318; x++) {
            const bool inside = x >= 245 && x <= 317 && y >= 192 && y <= 196;
            ASSERT_EQ(fb[y * SCREEN_W + x], inside ? 0 : 4) << x << "," << y;
        }

    setsongfile("");
    ed.file.saved = FALSE;
    script(NAMEFIELD + "type first.snd\nkey enter\n");
    save(0);
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(ed.file.fname, "first.snd");
    EXPECT_EQ(readfile(path("first.snd")), song());
}

TEST_F(SaveDialog, ATakenName)
{
    const struct { const char* what; std::string answer; bool replaced; } cases[] = {
        {"key Y", "key y\n", true},
        {"Yes clicked", "click 130 125\n", true},
        {"key N, then Esc", "key N\nkey esc\n", false},
        {"No clicked, then the close mark", "click 185 125\nclick 82 59\n", false},
        {"Esc does not answer", "key esc\nkey n\nkey esc\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        writefile(path("taken.snd"), OLD);
        setsongfile("mine.snd");
        ed.file.saved = FALSE;
        script(NAMEFIELD + "type taken.snd\nkey enter\n" + c.answer);
        save(1);
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(readfile(path("taken.snd")), c.replaced ? song() : OLD);
        EXPECT_EQ(ed.file.fname, c.replaced ? "taken.snd" : "mine.snd");
        EXPECT_EQ(ed.file.saved, c.replaced ? TRUE : FALSE);
    }
}

// A name with a separator or a drive is asked for again; Esc or an empty
// name leaves the field, and the dialog stays open.
TEST_F(SaveDialog, RefusedAndEmptyNames)
{
    fs::create_directory(path("a"));
    script(NAMEFIELD + "type a/b.snd\nkey enter\ntype c\\d\nkey enter\ntype e:f\nkey enter\n" +
           "type ok.snd\nkey enter\n");
    save(1);
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(ed.file.fname, "ok.snd");
    EXPECT_EQ(readfile(path("ok.snd")), song());
    EXPECT_TRUE(fs::is_empty(path("a")));

    restart();
    setsongfile("ok.snd");
    ed.file.saved = FALSE;
    script(NAMEFIELD + "key esc\nmove 300 180\nshot esc.png\n" + NAMEFIELD +
           "key enter\nmove 300 180\nshot enter.png\nkey esc\n");
    save(1);
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(ed.file.fname, "ok.snd");
    EXPECT_EQ(ed.file.saved, FALSE);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    // The field is left empty, its caret erased with it.
    for (const char* name : {"esc.png", "enter.png"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> field = shot(name);
        ASSERT_FALSE(field.empty());
        putscreen(field);
        EXPECT_TRUE(allof(84, 93, 238, 99, 0));
    }
}

TEST_F(SaveDialog, TheDirectoryField)
{
    fs::create_directory(path("sub"));
    const struct { const char* what; std::string script; std::string cwd; } cases[] = {
        {"an absolute path", DIRFIELD + "type /sub\nkey enter\n", path("sub")},
        {"a relative path changes nothing", DIRFIELD + backspaces(dir.size()) + "type sub\nkey enter\n", dir},
        {"a failed change", DIRFIELD + "type /none\nkey enter\nmove 300 180\nshot box.png\nkey x\n", dir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(plat_chdir(dir));
        restart();
        setsongfile("song.snd");
        script(c.script + NAMEFIELD + "type here.snd\nkey enter\n");
        save(1);
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(plat_getcwd(), c.cwd);
        EXPECT_EQ(readfile(c.cwd + "/here.snd"), song());
        fs::remove(c.cwd + "/here.snd");
    }
    const auto box = shot("box.png");
    EXPECT_TRUE(at(box, 81, 74, DARKGRAY1) && at(box, 82, 75, 12) && at(box, 240, 104, 12));
}

// A box in the style of the one for a file that is no AGI sound, from x1 to
// x2: the name, the lines, "Press any key..."; one key takes it away.
void expectbox(const std::vector<uint8_t>& box, const std::string& name, const std::vector<std::string>& lines,
               int x1, int x2)
{
    ASSERT_FALSE(box.empty());
    const int bottom = 100 + 7 * (static_cast<int>(lines.size()) - 1);
    EXPECT_TRUE(at(box, x1, 60, DARKGRAY1) && at(box, x2, bottom, DARKGRAY1));
    EXPECT_TRUE(at(box, x1 + 1, 61, 12) && at(box, x2 - 1, bottom - 1, 12));
    EXPECT_FALSE(at(box, x1 - 1, 80, DARKGRAY1) || at(box, x2 + 1, 80, DARKGRAY1));
    const std::vector<uint8_t> before = snapshot();
    std::copy(box.begin(), box.end(), plat_framebuffer());
    EXPECT_TRUE(showsonly(x1 + 1, 61, x2 - 1, bottom - 1, 0, [&] {
        writename(160 - namewide(name) / 2, 67, name, 0);
        for (size_t k = 0; k < lines.size(); k++)
            writexy(x1 + 10, 74 + 7 * static_cast<int>(k), lines[k].c_str(), 0);
        writexy(x1 + 10, bottom - 13, "Press any key...", 0);
    }));
    std::copy(before.begin(), before.end(), plat_framebuffer());
}

// The program goes on: song, name and unsaved state stay, the old file too.
void expectkept(const std::string& name, const bytes& songbefore)
{
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(ed.file.fname, name);
    EXPECT_EQ(ed.file.saved, FALSE);
    EXPECT_EQ(songbytes(), songbefore);
}

TEST_F(SaveDialog, ADirectoryThatRefusesNewFiles)
{
    setsongfile("mine.snd");
    chmod(dir.c_str(), 0555);
    {
        unprivileged user;
        script(NAMEFIELD + "type new.snd\nkey enter\nmove 300 180\nshot box.png\nkey space\n");
        save(1);
    }
    chmod(dir.c_str(), 0777);
    expectkept("mine.snd", song());
    EXPECT_TRUE(fs::is_empty(dir));
    expectbox(shot("box.png"), "new.snd", {"Error saving sound file."}, 90, 231);
}

// The disk fills up half-way (a file size limit makes the write stop). The
// signal of the limit would end the program; as the program does, the test
// lets the platform take the signals it catches or ignores.
TEST_F(SaveDialog, ASaveFailingHalfWayKeepsTheOldFile)
{
    std::vector<sndtyp> many(2000, mknote(2, 40, 3, 8));
    setvoice(2, many);
    writefile(path("song.snd"), OLD);
    setsongfile("song.snd");
    ed.file.saved = FALSE;
    std::signal(SIGXFSZ, SIG_DFL);
    plat_catch_end_signals(rescuesong);
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    script("move 300 180\nshot box.png\nkey space\n");
    save(0);
    setrlimit(RLIMIT_FSIZE, &before);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGXFSZ})
        std::signal(sig, SIG_DFL);
    expectkept("song.snd", song());
    EXPECT_EQ(readfile(path("song.snd")), OLD);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    expectbox(shot("box.png"), "song.snd", {"Error saving sound file."}, 90, 231);
}

TEST_F(SaveDialog, ASongTooLongForTheFormatIsRefused)
{
    setvoice(1, std::vector<sndtyp>(13105, mknote(1, 40, 3, 8)));
    writefile(path("long.snd"), OLD);
    setsongfile("long.snd");
    script("move 300 180\nshot box.png\nkey space\n");
    save(0);
    expectkept("long.snd", bytes{});
    EXPECT_EQ(readfile(path("long.snd")), OLD);
    expectbox(shot("box.png"), "long.snd", {"Error saving sound file.", "The song has more than 13104 notes."}, 63, 257);
}

// Names that lead to no regular file, or to a file the user may not write,
// are answered with the box and the song stays as it was: its name, shown in
// the FILE field while the box is up, and the target what it was. Nothing
// waits on the pipe.
TEST_F(SaveDialog, TargetsThatMayNotBeWritten)
{
    ASSERT_EQ(mkfifo(path("pipe.snd").c_str(), 0666), 0);
    fs::create_symlink("/dev/null", path("device.snd"));
    writefile(path("theirs.snd"), OLD);
    chmod(path("theirs.snd").c_str(), 0644);
    for (const std::string name : {"pipe.snd", "device.snd", "theirs.snd"}) {
        SCOPED_TRACE(name);
        restart();
        setsongfile("mine.snd");
        ed.file.saved = FALSE;
        script(NAMEFIELD + "type " + name + "\nkey enter\nkey y\nmove 300 180\nshot box.png\nkey space\n");
        {
            unprivileged user;
            EXPECT_EQ(save(1), FALSE);
        }
        expectkept("mine.snd", song());
        const auto box = shot("box.png");
        expectbox(box, name, {"Error saving sound file."}, 90, 231);
        const std::vector<uint8_t> before = snapshot();
        std::copy(box.begin(), box.end(), plat_framebuffer());
        EXPECT_TRUE(showsonly(62, 14, 140, 19, 11, [] { writename(62, 14, "mine.snd", 11); }));
        std::copy(before.begin(), before.end(), plat_framebuffer());
    }
    EXPECT_FALSE(fs::exists(path("mine.snd")));
    EXPECT_EQ(fs::status(path("pipe.snd")).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::read_symlink(path("device.snd")), "/dev/null");
    EXPECT_EQ(readfile(path("theirs.snd")), OLD);
}

TEST_F(SaveDialog, SavedFileKeepsItsLinkAndPermissions)
{
    fs::create_directory(path("real"));
    writefile(path("real/tune.snd"), OLD);
    chmod(path("real/tune.snd").c_str(), 0604);
    fs::create_symlink("real/tune.snd", path("tune.snd"));
    setsongfile("tune.snd");
    save(0);
    EXPECT_TRUE(fs::is_symlink(path("tune.snd")));
    EXPECT_EQ(readfile(path("real/tune.snd")), song());
    struct stat st;
    ASSERT_EQ(stat(path("real/tune.snd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// In a game's directory a name sound.NNN is the game's sound: a number
// the game has is asked about first, as a taken file name is, and the song
// becomes the game's sound once it is in. A file of the name beside the
// game is never written.
TEST_F(SaveDialog, SaveAsIntoAGame)
{
    const struct { const char* what; const char* name; std::string answer; int number; bool saved; } cases[] = {
        {"a free number", "sound.040", "", 40, true},
        {"a number the game has, Yes", "sound.001", "key y\n", 1, true},
        {"a number the game has, No", "sound.001", "key n\nkey esc\n", 1, false},
        {"beside a file of the name", "sound.002", "key y\n", 2, true},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string game = copygame("demoquest", path(std::to_string(k++)));
        writefile(game + "/sound.002", OLD);
        ASSERT_TRUE(plat_chdir(game));
        const bytes before = gamesoundbytes(game, c.number);
        restart();
        setsongfile(path("mine.snd"));
        ed.file.saved = FALSE;
        script(NAMEFIELD + "type " + c.name + "\nkey enter\n" + c.answer);
        EXPECT_EQ(save(1), c.saved ? TRUE : FALSE);
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(gamesoundbytes(game, c.number), c.saved ? song() : before);
        EXPECT_EQ(readfile(game + "/sound.002"), OLD);
        EXPECT_FALSE(fs::exists(game + "/sound.040") || fs::exists(game + "/sound.001"));
        EXPECT_EQ(ed.file.saved, c.saved ? TRUE : FALSE);
        EXPECT_EQ(ed.file.gamesound, c.saved ? c.number : -1);
        EXPECT_EQ(ed.file.songpath, c.saved ? game + "/" + c.name : path("mine.snd"));
    }
}

// F2 on a game's sound the game refuses (here, as an ordinary user, a game
// that is not theirs to write): the box names the sound, and
// the song, its file and the game stay as they were.
TEST_F(SaveDialog, AGameThatRefusesTheSound)
{
    const std::string game = copygame("demoquest", dir);
    ASSERT_EQ(readsong(game + "/sound.001"), READ_OK);
    setvoice(1, {mknote(1, 21, 5, 32)});
    ed.file.saved = FALSE;
    const auto before = gamefiles(game);
    script("move 300 180\nshot box.png\nkey space\n");
    {
        unprivileged user;
        EXPECT_EQ(save(0), FALSE);
    }
    expectkept("sound.001", song());
    EXPECT_EQ(ed.file.gamesound, 1);
    EXPECT_EQ(gamefiles(game), before);
    expectbox(shot("box.png"), "sound.001", {"Error saving sound file."}, 90, 231);
}

}  // namespace
