#include "editor/shell/undo.h"

#include "editor/editor.h"
#include "editor/shell/editsteps.h"
#include "editor/shell/navigate.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/screen/screen.h"
#include "editor/screen/voicerow.h"
#include "editor/song/history.h"
#include "input/msmouse.h"

namespace {

// The change's voice, current note and row on the screen, and whether the
// song is the one last saved or opened.
void showchange(int voice)
{
    {
        pointeroff off;
        if (voice != ed.edit.curvoice)
            takevoice(voice);
        putvoice(static_cast<int8_t>(voice));
        putindex();
        changecurnote();
        putsavedmark();
    }
    readcur();
}

// The step undone or redone in voice (0: there was none, and a digit
// typed before stays pending).
pending shown(int voice)
{
    if (!voice)
        return pending::keep;
    showchange(voice);
    return pending::clear;
}

}  // namespace

pending undo()
{
    return shown(histundo());
}

pending redo()
{
    return shown(histredo());
}

void notestep()
{
    const int v = ed.edit.curvoice - 1;
    histbegin(ed.edit.curvoice, ed.edit.curi[v], ed.edit.curnote[v] ? 1 : 0);
}
