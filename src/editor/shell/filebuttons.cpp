#include "editor/shell/filebuttons.h"

#include "editor/shell/dialogs/asktosave.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/dialogs/opendialog.h"
#include "editor/shell/dialogs/savedialog.h"
#include "editor/screen/screen.h"
#include "editor/song/history.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/button.h"
#include "input/msmouse.h"

int facex(int but)
{
    return 141 + 14 * (but / 4) + 16 * but + 1;
}

void newsong()
{
    if (!asktosave())
        return;
    delsong();
    histclear();
    for (int v = 0; v < 3; v++)
        pos[v] = 1;
    inpt = 0;
    setsongfile("");
    pointeroff off;
    drawscreen();
}

void opensong()
{
    if (asktosave())
        load();
}

// The command runs after the release, wherever the pointer is by then.
// Every command but Save ends with a full redraw, which shows the button
// released again; Save releases it itself before writing.
void filebutton(char but)
{
    {
        pointeroff off;
        pushbox(facex(but), 11, 12, 9, 1);
    }
    waitrelease();
    switch (but) {
    case 0:
        newsong();
        break;
    case 1:
        opensong();
        break;
    case 2:
        {
            pointeroff off;
            pushbox(facex(but), 11, 12, 9, 0);
        }
        save(0);
        break;
    case 3:
        save(1);
        break;
    }
    putcur();
    waitrelease();
}
