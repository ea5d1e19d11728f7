#include "editor/shell/filebuttons.h"

#include "editor/editor.h"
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

pending newsong()
{
    const asked a = asktosave();
    if (!a.goon)
        return a.typed;
    delsong();
    histclear();
    for (int v = 0; v < 3; v++)
        ed.edit.pos[v] = 1;
    setsongfile("");
    pointeroff off;
    drawscreen();
    return pending::clear;
}

pending opensong()
{
    const asked a = asktosave();
    if (!a.goon)
        return a.typed;
    load();
    return pending::clear;
}

// The command runs after the release, wherever the pointer is by then.
// Every command but Save ends with a full redraw, which shows the button
// released again; Save releases it itself before writing.
pending filebutton(char but)
{
    pending typed = pending::keep;
    {
        pointeroff off;
        pushbox(facex(but), 11, 12, 9, 1);
    }
    waitrelease();
    switch (but) {
    case 0:
        typed = newsong();
        break;
    case 1:
        typed = opensong();
        break;
    case 2:
        {
            pointeroff off;
            pushbox(facex(but), 11, 12, 9, 0);
        }
        save(0);
        typed = pending::clear;
        break;
    case 3:
        save(1);
        typed = pending::clear;
        break;
    }
    putcur();
    waitrelease();
    return typed;
}
