#include "editor/screen/screen.h"

#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/editor.h"
#include "editor/song/soundfile.h"
#include "editor/shell/startup.h"
#include "editor/screen/voicerow.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "graphics/names.h"
#include "graphics/picture.h"

namespace {

constexpr int FNAMEEND = 134;  // last column the file name may light, inside its field

void clear(int x1, int y1, int x2, int y2)
{
    fillbox(x1, y1, x2, y2, 0, 0);
}

int tagx(int voice)
{
    return 117 + 28 * (voice - 1);
}

// The device label with its switch, and the play tags in the device's
// meaning: a bit per voice for the FM chip and the tone chip, the one voice
// for the speaker.
void putdevice()
{
    if (!ed.device.playdevice->onevoice) {
        putcel(Down, 297, 37);
        clear(219, 38, 292, 42);
        writexy(219, 38, ed.device.playdevice->name, 9);
        for (int v = 1; v <= 3; v++)
            putcel(ed.device.tagged & (1 << (v - 1)) ? Tagged : Untagged, tagx(v), 40);
        return;
    }
    // Without an FM chip the switch stays as the background shows it.
    if (ed.device.sbexist) {
        putcel(Up, 297, 37);
        clear(219, 38, 292, 42);
    }
    writexy(219, 38, ed.device.playdevice->name, 9);
    for (int v = 1; v <= 3; v++)
        putcel(v == ed.device.tagged ? Tagged : Untagged, tagx(v), 40);
}

void putvoicenum()
{
    clear(273, 71, 276, 75);
    writenum(276, 71, curvoice, 10);
    putcel(curvoice == 3 ? UpGray : Up, 281, 66);
    putcel(curvoice == 1 ? DownGray : Down, 281, 73);
}

// Names are not limited to 8.3 here: a name longer than its field shows its
// start and its end, cut in the middle.
void putfname()
{
    writename(62, 14, fittedname(songname(), FNAMEEND - 62 + 1), 11);
}

}  // namespace

// A separator follows the directory unless it is the root "/", which
// already ends in one.
std::string bckpicpath()
{
    return datadir + (datadir.size() > 1 ? "/" : "") + "bckpic.dat";
}

void drawscreen()
{
    showpcx(bckpicpath());
    putdevice();
    putfname();
    putcel(FNotPushed, 173, 10);
    putcel(NNotPushed, 279, 90);
    putcel(NNotPushed, 291, 90);
    putcel(NNotPushed, 303, 90);
    putcel(Stopped, 25, 35);
    putcel(PlayNote, 140, 61);
    putcel(Exit, 2, 10);
    putsavedmark();
    putvoicenum();
    putnotebar();
    putindex();
    putcurnote();
    for (int8_t v = 1; v <= 3; v++)
        putvoice(v);
}

void putsavedmark()
{
    clear(245, 192, 317, 196);
    if (!ed.file.saved)
        writexy(245, 192, "File not saved.", 4);
}

void mark(int16_t x, int16_t y)
{
    for (int yy = y; yy < y + 6; yy++)
        for (int xx = x; xx < x + 77; xx++) {
            const uint8_t c = pget(xx, yy);
            if (c == 0)
                pset(xx, yy, 1);
            else if (c == 1)
                pset(xx, yy, 0);
        }
}
