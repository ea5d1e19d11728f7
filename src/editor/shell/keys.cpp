#include "editor/shell/keys.h"

#include <cctype>
#include <cstdint>

#include "editor/shell/filebuttons.h"
#include "editor/song/clipboard.h"
#include "editor/shell/dialogs/help.h"
#include "editor/shell/mainloop.h"
#include "editor/shell/navigate.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/dialogs/pastedialog.h"
#include "editor/play/playback.h"
#include "editor/shell/pushbut.h"
#include "editor/shell/undo.h"
#include "editor/shell/dialogs/rangedialog.h"
#include "editor/shell/dialogs/savedialog.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "platform/platform.h"

namespace {

bool hascurnote()
{
    return curnote[curvoice - 1] != nullptr;
}

// Extended keys: 0 and then the PC scan code.
void extkey(uint8_t scan)
{
    const int v = curvoice - 1;
    switch (scan) {
    case 45: case 46: case 48:  // Alt+X, Alt+C, Alt+B
        if (maxi[v] > 0)
            rangecommand(scan == 45 ? CUTRANGE : scan == 46 ? COPYRANGE : DELRANGE);
        break;
    case 47:  // Alt+V
        if (clipped > 0)
            paste();
        break;
    case 59: help(); break;  // F1
    case 60: save(0); break;  // F2
    case 61: opensong(); break;  // F3
    case 63: tag(1); break;  // F5
    case 64: tag(2); break;  // F6
    case 65: tag(3); break;  // F7
    case 71:                 // Home
        if (curi[v] > 1)
            firstnote(false);
        break;
    case 72:  // Up: the voice with the lower number
        if (curvoice > 1)
            prevvoice(false);
        break;
    case 75:  // Left
        if (curi[v] > 1)
            prevnote(false);
        break;
    case 77:  // Right
        if (curi[v] <= maxi[v])
            nextnote(false);
        break;
    case 79:  // End
        if (curi[v] != maxi[v] && maxi[v] > 0)
            lastnote(false);
        break;
    case 80:  // Down
        if (curvoice < 3)
            nextvoice(false);
        break;
    case 82: insertrest(); break;  // Insert
    case 83:                       // Delete
        if (hascurnote())
            deletenote();
        break;
    }
}

// Enter and Space: the keys typed ahead are not kept for after the song.
void playkey(bool fromcur)
{
    while (plat_key_waiting())
        plat_key_read();
    playrun(fromcur);
    inpt = 0;
}

void charkey(int c)
{
    switch (std::toupper(c)) {
    case 13: playkey(false); break;
    case 27:
        plat_delay(100);
        quit();
        break;
    // Ctrl+N, Ctrl+O, Ctrl+S: New, Open and Save, as their icons.
    case 14: newsong(); break;
    case 15: opensong(); break;
    case 19: save(0); break;
    case 25: redo(); break;  // Ctrl+Y
    case 26: undo(); break;  // Ctrl+Z
    case 32: playkey(true); break;
    case '*':
        if (curdur > 1)
            dottoggle();
        break;
    case '+':
        if (canhalve())
            halvedur();
        break;
    case '-':
        if (log2(curdur) < 13)
            doubledur();
        break;
    case 'C':
        if (hascurnote())
            dupnote();
        break;
    case 'S':
        if (!hascurnote() || tid != REST)
            makerest();
        break;
    case '[':
        if (hascurnote() && tid >= 12 && tid <= 59)
            octdown();
        break;
    case ']':
        if (hascurnote() && tid < 48)
            octup();
        break;
    }
}

}  // namespace

void keycommand()
{
    const auto c = static_cast<uint8_t>(ch);
    if (ch1)
        extkey(static_cast<uint8_t>(ch1));
    else if (c >= '0' && c <= '9')
        digitentry(c - '0');
    else if (c)
        charkey(c);
}
