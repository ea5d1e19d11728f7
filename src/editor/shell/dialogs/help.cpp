/*
 * Runs the help window as a loop of its own over the editor screen. Each pass reads the pointer
 * and at most one key code, acts on clicks, brings the status line up to date and then acts on the
 * key. The variable shown ties it together: the show functions set it as they draw a page, and it
 * decides which tab is lit, which page button can act and which hover text applies. Closing
 * redraws the editor over the window.
 */
#include "editor/shell/dialogs/help.h"

#include "editor/shell/dialogs/dialogparts.h"
#include "editor/shell/dialogs/helppages.h"
#include "editor/screen/screen.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"

namespace {

enum page { ABOUT, SHORTCUTS1, SHORTCUTS2, ICONS };

struct tab {
    int x1, x2;  // the outer rectangle's columns; rows 25 to 37
    const char* label;
    const char* key;  // the label's first letter, drawn again in red
    page shows;
};

const tab tabs[3] = {
    {71, 107, "About", "A", ABOUT},
    {135, 195, "Shortcuts", "S", SHORTCUTS1},
    {221, 255, "Icons", "I", ICONS},
};

// Status texts; NOTEXT when the line is blank.
enum { NOTEXT, CLOSETEXT, ABOUTTEXT, SHORTCUTSTEXT, ICONSTEXT, PREVTEXT, NEXTTEXT };

// The page on view. It must be set before middle or puttab is called, since both light a tab by
// it.
page shown;

// The ring between a tab's two outlines: colour 12 when its page is on view, else 0. A change of
// page redraws this ring alone and leaves the label.
void middle(const tab& t)
{
    box13(t.x1 + 1, 26, t.x2 - 1, 36, shown == t.shows ? 12 : 0);
}

void puttab(const tab& t)
{
    box13(t.x1, 25, t.x2, 37, DARKGRAY1);
    middle(t);
    box13(t.x1 + 2, 27, t.x2 - 2, 35, DARKGRAY1);
    // The whole label goes first in colour 0; the key letter then covers its first letter in
    // colour 4.
    writexy(t.x1 + 4, 29, t.label, 0);
    writexy(t.x1 + 4, 29, t.key, 4);
}

bool overtab(const tab& t)
{
    return inrange(x, y, t.x1 + 1, 26, t.x2 - 1, 36);
}

bool overclosebox()
{
    return inrange(x, y, 68, 16, 72, 20);
}

bool overprev()
{
    return inrange(x, y, 127, 61, 200, 69);
}

// These columns, 138 to 189, lie wholly inside those of overprev, 127 to 200, so the place alone
// cannot tell the two buttons apart: shown has to be tested as well.
bool overnext()
{
    return inrange(x, y, 138, 61, 189, 69);
}

void textpanel()
{
    fillbox(69, 71, 258, 172, DARKGRAY1, 15);
}

void buttonarea()
{
    fillbox(127, 61, 200, 69, GRAY1, GRAY1);
}

void putlines(const helpline* lines, int count)
{
    for (int i = 0; i < count; i++)
        writexy(lines[i].x, lines[i].y, lines[i].text, lines[i].color);
}

// texts must hold SHORTCUTROWS strings, as the loop takes its count from there and not from the
// table.
void putshortcuts(const char* const* texts)
{
    for (int row = 0; row < SHORTCUTROWS; row++)
        writexy(73, shortcutrow(row), texts[row], 0);
}

// About or Icons, from a tab or a key.
void showplain(page p)
{
    pointeroff off;
    shown = p;
    for (const tab& t : tabs)
        middle(t);
    buttonarea();
    textpanel();
    if (p == ABOUT)
        putlines(aboutpage, 5);
    else
        putlines(iconspage, 5);
}

// The first shortcuts page; the Previous page button leaves the tabs alone,
// Shortcuts being selected already.
void showfirst(bool tabsdrawn)
{
    pointeroff off;
    shown = SHORTCUTS1;
    if (tabsdrawn)
        for (const tab& t : tabs)
            middle(t);
    textpanel();
    // Clears columns 127 to 200 first, because the Next page button is narrower and would leave
    // the ends of the Previous page button standing.
    buttonarea();
    box13(138, 61, 189, 69, DARKGRAY1);
    writexy(140, 63, "Next page", 0);
    writexy(140, 63, "N", 4);
    putshortcuts(shortcuts1);
}

// The tabs are left alone on purpose: middle would compare SHORTCUTS2 with the tab's SHORTCUTS1
// and put out the ring of Shortcuts, which should stay lit on both pages.
void showsecond(const char* const* wording)
{
    pointeroff off;
    shown = SHORTCUTS2;
    textpanel();
    fillbox(127, 61, 200, 69, DARKGRAY1, GRAY1);
    writexy(129, 63, "Previous page", 0);
    writexy(129, 63, "P", 4);
    putshortcuts(wording);
}

// Drawn from the outside in, since each fill covers what lies under it: the frame, the window, the
// text panel, then the tabs and the text.
void opening()
{
    pointeroff off;
    shown = ABOUT;
    box13(65, 13, 262, 176, GRAY1);
    fillbox(66, 14, 261, 175, 0, GRAY1);
    writexy(68, 16, "x", 4);
    writexy(155, 17, "Help", 0);
    textpanel();
    for (const tab& t : tabs)
        puttab(t);
    putlines(aboutpage, 5);
}

// The text for the pointer's place, first match of the table.
int statusid(const char** text)
{
    // Indexed by the status ids, so the strings must keep the order of that enum.
    static const char* const texts[] = {"", "Close this window", "About page", "Shortcuts section",
                                        "Icons page", "Previous shortcuts page", "Next shortcuts page"};
    int id = NOTEXT;
    if (overclosebox())
        id = CLOSETEXT;
    else if (overtab(tabs[0]) && shown != ABOUT)
        id = ABOUTTEXT;
    else if (overtab(tabs[1]) && shown != SHORTCUTS1)
        id = SHORTCUTSTEXT;
    else if (overtab(tabs[2]) && shown != ICONS)
        id = ICONSTEXT;
    else if (overprev() && shown == SHORTCUTS2)
        id = PREVTEXT;
    else if (overnext() && shown == SHORTCUTS1)
        id = NEXTTEXT;
    *text = texts[id];
    return id;
}

}  // namespace

void help()
{
    opening();
    int status = NOTEXT;
    bool closing = false;
    while (!closing) {
        putcur();
        const int key = pollkey();

        if (left && overclosebox())
            closing = true;
        if (left && overtab(tabs[0]) && shown != ABOUT)
            showplain(ABOUT);
        // SHORTCUTS2 passes this test too, so on the second page the Shortcuts tab leads back to
        // the first.
        if (left && overtab(tabs[1]) && shown != SHORTCUTS1)
            showfirst(true);
        if (left && overtab(tabs[2]) && shown != ICONS)
            showplain(ICONS);
        // The two page buttons overlap: the wait after each keeps one click
        // to one page.
        if (left && overprev() && shown == SHORTCUTS2) {
            showfirst(false);
            waitrelease();
        }
        if (left && overnext() && shown == SHORTCUTS1) {
            showsecond(shortcuts2button);
            waitrelease();
        }

        const char* text;
        // Asked after the clicks, so the text fits a page opened in this pass. A page opened by
        // the key below reaches the status line one pass later.
        const int id = statusid(&text);
        if (id == NOTEXT) {
            // The pointer may reach into the line from below the window.
            {
                pointeroff off;
                statusblank();
            }
            status = NOTEXT;
        } else if (id != status) {
            statustext(text);
            status = id;
        }

        if (key == 13 || key == 27)
            closing = true;
        else if (key == 'a' && shown != ABOUT)
            showplain(ABOUT);
        else if (key == 'i' && shown != ICONS)
            showplain(ICONS);
        else if ((key == 's' && shown != SHORTCUTS1) || (key == 'p' && shown == SHORTCUTS2))
            showfirst(true);
        else if (key == 'n' && shown == SHORTCUTS1) {
            showsecond(shortcuts2key);
            waitrelease();
        }
    }
    drawscreen();
    drawcur(px, py);
}
