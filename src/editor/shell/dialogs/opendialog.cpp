#include "editor/shell/dialogs/opendialog.h"

#include "editor/editor.h"
#include <string>
#include <vector>

#include "editor/shell/dialogs/chooser.h"
#include "editor/shell/dialogs/dialogs.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/screen/screen.h"
#include "editor/song/soundfile.h"
#include "game/soundpath.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

enum dialogresult { PENDING, OPEN, CANCELLED };

// The listing of one run of the dialog.
int fs, sds, snds, curb, curf;
// Directories take indexes 0 to sds - 1 and files the rest. curf is the selected entry and curb
// the first one of its page, a multiple of PAGE.
std::vector<std::string> nams;

int total()
{
    return fs + sds + snds;
}

// The entry chosen is one of the game's sounds, not a file.
bool gamesoundchosen()
{
    return curf >= sds && curf < sds + snds;
}

void readdir()
{
    pointeroff off;
    getnams(&fs, &sds, &snds, &curb, &curf, nams);
}

void drawdialog()
{
    {
        pointeroff off;
        fillbox(78, 35, 244, 149, DARKGRAY1, GRAY1);
        writexy(140, 38, "Open File", 1);
        closemark(80, 37);
        writexy(83, 48, "Directory", 0);
        writexy(150, 65, "Files", 0);
    }
    readdir();
}

// A separator goes between the directory and the name, except after the
// root "/", which ends in one already. A failed change is ignored.
void enterdir(const std::string& name)
{
    const std::string here = plat_getcwd();
    plat_chdir(here + (here == "/" ? "" : "/") + name);
    readdir();
}

// Enter or the second click on the selected entry: a directory is entered,
// a game's sound or a file chosen.
dialogresult openentry()
{
    // An empty listing must not get this far: curf and sds would both be 0, and OPEN would name an
    // entry that does not exist.
    if (curf < sds) {
        enterdir(nams[curf]);
        return PENDING;
    }
    return OPEN;
}

// Moves the selection to entry n, turning the page when n is off it.
void moveselection(int n)
{
    pointeroff off;
    markentry(curb, curf);
    curf = n;
    if (n < curb || n > curb + PAGE - 1) {
        curb += n < curb ? -PAGE : PAGE;
        putnams(fs, sds, snds, curb, curf, nams);
    } else {
        markentry(curb, curf);
    }
}

void pushedarrow(uint8_t cel, int ax)
{
    {
        pointeroff off;
        putcel(cel, ax, 63);
    }
    waitrelease();
}

dialogresult clickentry()
{
    for (int k = 0; k < PAGE && curb + k < total(); k++) {
        const slotrect e = entryrect(k);
        if (!clicked(x, y, e.x1, e.y1, e.x2, e.y2))
            continue;
        if (curb + k != curf) {
            {
                // The highlight moves before the wait, so the new choice shows while the button is
                // still down.
                pointeroff off;
                markentry(curb, curf);
                markentry(curb, curb + k);
            }
            waitrelease();
            curf = curb + k;
            return PENDING;
        }
        // Waits before a directory is entered; otherwise the same press could act on the new
        // listing.
        waitrelease();
        return openentry();
    }
    return PENDING;
}

dialogresult clickdialog()
{
    if (clicked(x, y, 80, 37, 84, 41))
        return CANCELLED;
    if (clicked(x, y, 84, 55, 238, 61)) {
        editdir(86, 56);
        readdir();
    } else if (curb > PAGE - 1 && clicked(x, y, 81, 63, 87, 70)) {
        pushedarrow(LeftPushed, 81);
        curf = std::max(curf - PAGE, 0);
        curb = std::max(curb - PAGE, 0);
        {
            pointeroff off;
            putnams(fs, sds, snds, curb, curf, nams);
        }
    } else if (curb + PAGE < total() && clicked(x, y, 235, 63, 241, 70)) {
        pushedarrow(RightPushed, 235);
        curf = std::min(curf + PAGE, total() - 1);
        curb += PAGE;
        {
            pointeroff off;
            putnams(fs, sds, snds, curb, curf, nams);
        }
    } else {
        return clickentry();
    }
    return PENDING;
}

// The arrows are tested by the same page conditions as in clickdialog, so one that cannot act gets
// no text.
void hover(int* shown)
{
    if (onclosemark(80, 37))
        hint(shown, 1, "Close this window");
    else if (inrange(x, y, 84, 55, 238, 61))
        hint(shown, 2, "Change directory");
    else if (curb > PAGE - 1 && inrange(x, y, 81, 63, 87, 70))
        hint(shown, 3, "See previous files");
    else if (curb + PAGE < total() && inrange(x, y, 235, 63, 241, 70))
        hint(shown, 4, "See next files");
    else if (inrange(x, y, 83, 73, 159, 144))
        hint(shown, 5, "Choose file");
    else if (inrange(x, y, 163, 73, 239, 144))
        hint(shown, 6, "Choose file");
    else
        hint(shown, 0, nullptr);
}

// The cursor keys move the selection; nothing while the listing is empty.
void movekey(int scan)
{
    if (total() == 0)
        return;
    // Scan codes 72 and 80 are Up and Down, one entry; 75 and 77 are Left and Right, one column. A
    // column step stops at the ends: with 30 entries, Right from 25 goes to 29.
    if (scan == 72 && curf > 0)
        moveselection(curf - 1);
    else if (scan == 80 && curf + 1 < total())
        moveselection(curf + 1);
    else if (scan == 75)
        moveselection(std::max(curf - COLUMN, 0));
    else if (scan == 77)
        moveselection(std::min(curf + COLUMN, total() - 1));
}

}  // namespace

void readchosen(const std::string& name, bool gamesound)
{
    // The game's sound a name of the current directory names, even beside a
    // file of that name.
    const readresult read = gamesound ? readsong(gamesoundref{plat_getcwd(), soundnumber(name)}) : readsong(name);
    switch (read) {
    case READ_OK:
        ed.edit.curvoice = 1;
        changecurnote();
        return;
    case READ_NOFILE:
        filebox(name, {"Error openning sound file."});
        return;
    case READ_NOTAGI:
        filebox(name, {"is not an AGI sound file."});
        return;
    }
}

void load()
{
    drawdialog();
    int shown = -1;  // the first pass writes the line for the dialog
    dialogresult result = PENDING;
    while (result == PENDING) {
        int key = -1, scan = -1;
        if (plat_key_waiting()) {
            key = plat_key_read();
            if (key == 0)
                scan = plat_key_read();
        }
        putcur();
        if (left)
            result = clickdialog();
        hover(&shown);
        if (result != PENDING)
            break;
        if (scan >= 0)
            movekey(scan);
        else if (key == 13 && total() > 0)
            result = openentry();
        else if (key == 27)
            result = CANCELLED;
    }
    if (result == OPEN)
        readchosen(nams[curf], gamesoundchosen());
    {
        pointeroff off;
        drawscreen();
    }
    waitrelease();
}
