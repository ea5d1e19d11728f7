#include "editor/shell/dialogs/savedialog.h"

#include <string>

#include "editor/editor.h"
#include "editor/shell/dialogs/dialogs.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/screen.h"
#include "editor/song/soundfile.h"
#include "game/gamedir.h"
#include "game/soundpath.h"
#include "graphics/entry.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

enum dialogresult { PENDING, SAVE, CANCELLED };

// Where the song goes: a file, or a sound of the game in the file's
// directory (GAMEDIR/sound.NNN). A game's sound that was not there when
// the name was chosen is not put over one that has come since.
struct savetarget {
    std::string path;  // empty: nowhere, the dialog was cancelled
    int gamesound = -1;
    bool taken = true;  // the file, or the game's sound, is there already
};

void drawdialog()
{
    pointeroff off;
    fillbox(78, 55, 244, 110, DARKGRAY1, GRAY1);
    writexy(140, 58, "Save As...", 1);
    closemark(80, 57);
    writexy(83, 68, "Directory", 0);
    putdir(83, 74, 239, 82, 86, 76);
    writexy(83, 86, "File Name", 0);
    fillbox(83, 92, 239, 100, DARKGRAY1, 0);
}

// A name is a bare name in the current directory: no separator of any
// kind, and no drive.
bool refused(const std::string& name)
{
    return name.find_first_of("/\\:") != std::string::npos;
}

void blankname()
{
    pointeroff off;
    fillbox(84, 93, 238, 99, 0, 0);
}

// The name typed in the file name field, asked again while it is refused.
// Esc, or Enter on an empty field, gives no name and leaves the field empty.
std::string typedname()
{
    std::string name;
    do {
        blankname();
        {
            pointeroff off;
            name = readxy(86, 94, "", 15, 0);
        }
    } while (refused(name));
    if (name == "\x1b")
        name.clear();
    if (name.empty())
        blankname();
    return name;
}

// True for Yes. Esc does not answer.
bool overwrite()
{
    {
        pointeroff off;
        fillbox(5, 192, 240, 196, 0, 0);
        fillbox(93, 112, 229, 130, DARKGRAY1, GRAY1);
        writexy(104, 114, "File exists. Overwrite?", 4);
        writexy(125, 122, "Yes", 0);
        writexy(180, 122, "No", 0);
    }
    for (;;) {
        const int key = plat_key_waiting() ? plat_key_read() : -1;
        putcur();
        if (clicked(x, y, 125, 122, 140, 128) || key == 'Y' || key == 'y')
            return true;
        if (clicked(x, y, 180, 122, 190, 128) || key == 'N' || key == 'n')
            return false;
    }
}

// The typed name in the current directory: the game's sound of that
// number when the directory holds a game and the name is sound.NNN; else
// the file.
savetarget typedtarget(const std::string& name)
{
    const int number = soundnumber(name);
    const std::string here = plat_getcwd();
    if (number >= 0 && findgame(here))
        return {soundname(number), number, hassound({here, number})};
    return {name, -1, plat_exists(name)};
}

dialogresult clickdialog(int* shown, savetarget* chosen)
{
    if (clicked(x, y, 80, 57, 84, 61))
        return CANCELLED;
    if (clicked(x, y, 84, 75, 238, 81)) {
        if (!editdir(86, 76))
            drawdialog();
    } else if (clicked(x, y, 84, 93, 238, 99)) {
        const std::string name = typedname();
        if (name.empty())
            return PENDING;
        const savetarget target = typedtarget(name);
        if (!target.taken || overwrite()) {
            *chosen = target;
            return SAVE;
        }
        *shown = -1;
        {
            pointeroff off;
            drawscreen();
        }
        drawdialog();
    }
    return PENDING;
}

void hover(int* shown)
{
    if (onclosemark(80, 57))
        hint(shown, 1, "Close this window");
    else if (inrange(x, y, 84, 75, 238, 81))
        hint(shown, 2, "Change directory");
    else if (inrange(x, y, 84, 93, 238, 99))
        hint(shown, 3, "Enter filename");
    else
        hint(shown, 0, nullptr);
}

// The name chosen in the current directory, a file or the game's sound;
// no path when the dialog was cancelled.
savetarget saveas()
{
    drawdialog();
    int shown = -1;  // the first pass writes the line for the dialog
    savetarget chosen;
    dialogresult result = PENDING;
    while (result == PENDING) {
        // One code a pass: an extended key's two codes come in two passes.
        const int key = plat_key_waiting() ? plat_key_read() : -1;
        putcur();
        if (left)
            result = clickdialog(&shown, &chosen);
        hover(&shown);
        if (result == PENDING && key == 27)
            result = CANCELLED;
    }
    {
        pointeroff off;
        drawscreen();
    }
    waitrelease();
    return chosen;
}

// The directory part of a path; the current directory for a bare name.
std::string directoryof(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// The song's own file is written wherever the dialogs have left the current
// directory; a name from Save As is in the current directory and becomes
// the song's file only once the song is in it, so that the FILE field
// shows the song's name while a failure is reported.
char save(int as)
{
    const bool dialog = as || ed.file.songpath.empty();
    const savetarget target = dialog ? saveas() : savetarget{ed.file.songpath, ed.file.gamesound, true};
    if (target.path.empty())
        return FALSE;
    const writeresult written =
        target.gamesound >= 0
            ? writesong(gamesoundref{directoryof(target.path), target.gamesound}, target.taken)
            : writesong(target.path);
    if (written == WRITE_OK) {
        pointeroff off;
        fillbox(245, 192, 317, 196, 0, 0);  // the "File not saved." area
        if (dialog) {
            setsongfile(target.path, target.gamesound);
            drawscreen();
        }
        return TRUE;
    }
    const std::string tried = dialog ? target.path : ed.file.fname;
    if (written == WRITE_TOOLONG)
        filebox(tried, {"Error saving sound file.", "The song has more than 13104 notes."});
    else
        filebox(tried, {"Error saving sound file."});
    return FALSE;
}
