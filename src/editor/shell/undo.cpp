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

}  // namespace

pending undo()
{
    const int voice = histundo();
    if (!voice)
        return pending::keep;
    showchange(voice);
    return pending::clear;
}

pending redo()
{
    const int voice = histredo();
    if (!voice)
        return pending::keep;
    showchange(voice);
    return pending::clear;
}

void notestep()
{
    const int v = ed.edit.curvoice - 1;
    histbegin(ed.edit.curvoice, ed.edit.curi[v], ed.edit.curnote[v] ? 1 : 0);
}
