#include "editor/shell/commands.h"

#include <array>
#include <cstdint>

#include "editor/play/playback.h"
#include "editor/shell/dialogs/help.h"
#include "editor/shell/dialogs/pastedialog.h"
#include "editor/shell/dialogs/rangedialog.h"
#include "editor/shell/dialogs/savedialog.h"
#include "editor/editor.h"
#include "editor/shell/editsteps.h"
#include "editor/shell/filebuttons.h"
#include "editor/shell/mainloop.h"
#include "editor/shell/navigate.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/pushbut.h"
#include "editor/shell/startup.h"
#include "editor/shell/undo.h"
#include "editor/song/clipboard.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

// The note-bar buttons after the durations, as pushbut numbers them.
constexpr char DOTBUTTON = 8, RESTBUTTON = 9, INSERTBUTTON = 10, DELETEBUTTON = 11, DUPBUTTON = 12;

// The per-voice arrays count from 0, the voices from 1.
int cur()
{
    return ed.edit.curvoice - 1;
}

// The current note's id and volume level, as the panel shows them (tid and
// tvol, which the main loop takes from the note before each command); the
// voice must have a current note.
int curid()
{
    return frtoid(curn()->data.freq);
}

int curvol()
{
    return attentovol(curn()->data.volume);
}

bool isrest()
{
    // The null test must come first, as curid reads the note.
    return curn() && curid() == REST;
}

bool always(const use&)
{
    return true;
}

bool hasnotes(const use&)
{
    return ed.song.maxi[cur()] > 0;
}

bool canpaste(const use&)
{
    return ed.clip.clipped > 0;
}

// A dotted 1/128 does not exist.
bool canduration(const use& u)
{
    return u.n != 7 || !ed.edit.dotted;
}

// A 1/128 cannot be dotted; the dot button is drawn grey then. The
// button also takes nothing of a bar or more (the bar's button stands for
// all of those), where the '*' key has no upper limit.
bool candot(const use& u)
{
    return ed.edit.curdur > 1 && (!u.icon || log2(ed.edit.curdur) < 8);
}

bool canrest(const use&)
{
    return !isrest();
}

bool hasnote(const use&)
{
    return curn() != nullptr;
}

bool hastone(const use&)
{
    return curn() && !isrest();
}

bool canlouder(const use&)
{
    // hastone comes first because curvol needs a note; it ignores its argument, so an empty one
    // will do.
    return hastone({}) && curvol() < 5;
}

bool cansofter(const use&)
{
    // Level 1 still passes, which leaves level 0, silence, as the floor.
    return hastone({}) && curvol() >= 1;
}

bool hasnextvoice(const use&)
{
    return ed.edit.curvoice < 3;
}

bool hasprevvoice(const use&)
{
    return ed.edit.curvoice > 1;
}

bool canback(const use&)
{
    return ed.edit.curi[cur()] > 1;
}

bool canforward(const use&)
{
    // The end position counts as a place to go: with 5 notes, index 5 may step to 6, but 6 may not
    // go on.
    return ed.edit.curi[cur()] <= ed.song.maxi[cur()];
}

bool canlast(const use&)
{
    // The end position passes too, since the last note lies behind it; only standing on that note
    // or an empty voice refuses.
    return ed.edit.curi[cur()] != ed.song.maxi[cur()] && ed.song.maxi[cur()] > 0;
}

bool canhalvedur(const use&)
{
    return canhalve();
}

bool candouble(const use&)
{
    // The largest duration that passes is 8191, and twice that, 16382, still fits 16 bits.
    return log2(ed.edit.curdur) < 13;
}

bool canoctdown(const use&)
{
    // Id 12 can drop to 0, while 11 has no octave below it; the upper limit of 59 keeps out the
    // rest, id 60.
    return curn() && curid() >= 12 && curid() <= 59;
}

bool canoctup(const use&)
{
    // Id 47 rises to 59, the highest note. A rest, id 60, fails the same test, so it needs no
    // check of its own.
    return curn() && curid() < 48;
}

bool canscrollleft(const use& u)
{
    // The arrows belong to a row, so u.voice counts here and not the current voice.
    return ed.edit.pos[u.voice - 1] > 1;
}

bool canscrollright(const use& u)
{
    return ed.edit.pos[u.voice - 1] <= ed.song.maxi[u.voice - 1];
}

bool hasslot(const use& u)
{
    // Slots count from 1, and the empty end slot may be chosen: with pos 3 and 5 notes, slot 4 is
    // position 6 and passes, slot 5 does not.
    return ed.edit.pos[u.voice - 1] + u.n - 1 <= ed.song.maxi[u.voice - 1] + 1;
}

pending quitcommand(const use& u)
{
    if (!u.icon) {
        plat_delay(100);
        return quit();
    }
    {
        // The block limits how long the pointer is hidden: it ends before the wait for the
        // button's release.
        pointeroff off;
        putcel(ExitPushed, 2, 10);
    }
    waitrelease();
    const pending typed = quit();
    // If finish is not set the editor goes on, so the button has to be drawn released again.
    if (!ed.program.finish) {
        pointeroff off;
        putcel(Exit, 2, 10);
    }
    return typed;
}

// The toolbar: 0 New, 1 Open, 2 Save, 3 Save As, 4 cut, 5 copy, 6 paste,
// 7 delete a range, 8 help.
pending toolbar(char but)
{
    return pushbut(1, but);
}

// A toolbar command: its icon presses the button, which runs it; its key
// runs it at once.
pending fromtoolbar(const use& u, char but, void (*bykey)(), pending after)
{
    if (u.icon)
        return toolbar(but);
    bykey();
    return after;
}

// Enter and Space do not keep the keys typed ahead for after the song.
pending play(const use& u, bool fromcur)
{
    // In this button group 0 plays from the start and 1 from the cursor.
    if (u.icon)
        return pushbut(2, fromcur ? 1 : 0);
    while (plat_key_waiting())
        plat_key_read();
    playrun(fromcur);
    return pending::clear;
}

pending tagcommand(const use& u)
{
    tag(static_cast<int8_t>(u.voice));
    return pending::keep;
}

// The next device of the table, round again; without an FM chip the
// speaker and the tone chip take turns. The arrow points down while a
// device that plays a set of voices is in use. The FM chip is not reset:
// it keeps what it was last told.
pending devicecommand(const use&)
{
    {
        pointeroff off;
        // Drawn before the device changes, so that the arrow now on the screen is the one shown
        // pressed.
        putcel(ed.device.playdevice->onevoice ? UpPushed : DownPushed, 297, 37);
    }
    waitrelease();
    pointeroff off;
    fillbox(219, 38, 292, 42, 0, 0);
    ed.device.playdevice = nextdevice(ed.device.playdevice, ed.device.sbexist);
    writexy(219, 38, ed.device.playdevice->name, 9);
    if (ed.device.playdevice->onevoice) {
        {
            // Gives the pointer back while tag runs; it is hidden again for the arrow drawn
            // afterwards.
            pointeron on;
            tag(1);
        }
        putcel(Up, 297, 37);
    } else {
        // tagged changes its meaning with the device, so it must be set anew on a switch: here 7
        // is 1 + 2 + 4, a bit for each of voices 1 to 3, while tag(1) above picks a single voice.
        ed.device.tagged = 7;
        // The same x positions as 117 + 28 * (voice - 1) gives when the whole screen is drawn.
        for (int tx : {117, 145, 173})
            putcel(Tagged, tx, 40);
        putcel(Down, 297, 37);
    }
    return pending::keep;
}

pending notebar(const use& u, char but, pending (*bykey)())
{
    // bykey is called only for a key; an icon goes to pushbut with its button number instead.
    return u.icon ? pushbut(3, but) : bykey();
}

pending playnotecommand(const use&)
{
    playcurnote();
    return pending::keep;
}

// available must change nothing, since it can be asked without run following; run may count on its
// condition, because perform tests it just before.
struct entry {
    bool (*available)(const use&);
    pending (*run)(const use&);
};

// In the order of the command enum.
constexpr std::array<entry, 43> commands = {{
    {always, quitcommand},
    {always, [](const use& u) { return u.icon ? toolbar(0) : newsong(); }},
    {always, [](const use& u) { return u.icon ? toolbar(1) : opensong(); }},
    {always, [](const use& u) { return fromtoolbar(u, 2, [] { save(0); }, pending::clear); }},
    {always, [](const use& u) { return fromtoolbar(u, 3, [] { save(1); }, pending::clear); }},
    {hasnotes, [](const use& u) { return fromtoolbar(u, 4, [] { rangecommand(CUTRANGE); }, pending::clear); }},
    {hasnotes, [](const use& u) { return fromtoolbar(u, 5, [] { rangecommand(COPYRANGE); }, pending::clear); }},
    {hasnotes, [](const use& u) { return fromtoolbar(u, 7, [] { rangecommand(DELRANGE); }, pending::clear); }},
    {canpaste, [](const use& u) { return fromtoolbar(u, 6, paste, pending::clear); }},
    {always, [](const use& u) { return fromtoolbar(u, 8, help, pending::keep); }},
    {always, [](const use& u) { return play(u, false); }},
    {always, [](const use& u) { return play(u, true); }},
    {always, tagcommand},
    {always, devicecommand},
    {canduration, [](const use& u) { return pushbut(3, static_cast<char>(u.n)); }},
    {candot, [](const use& u) { return notebar(u, DOTBUTTON, dottoggle); }},
    {canrest, [](const use& u) { return notebar(u, RESTBUTTON, makerest); }},
    {always, [](const use& u) { return notebar(u, INSERTBUTTON, insertrest); }},
    {hasnote, [](const use& u) { return notebar(u, DELETEBUTTON, deletenote); }},
    {hasnote, [](const use& u) { return notebar(u, DUPBUTTON, dupnote); }},
    {always, playnotecommand},
    {always, [](const use&) { return identry(); }},
    {hastone, [](const use&) { return noteentry(); }},
    {hastone, [](const use&) { return octentry(); }},
    {hasnote, [](const use&) { return durentry(); }},
    {canlouder, [](const use&) { return volup(); }},
    {cansofter, [](const use&) { return voldown(); }},
    {hasnextvoice, [](const use& u) { return nextvoice(u.icon); }},
    {hasprevvoice, [](const use& u) { return prevvoice(u.icon); }},
    {canback, [](const use& u) { return firstnote(u.icon); }},
    {canback, [](const use& u) { return prevnote(u.icon); }},
    {canforward, [](const use& u) { return nextnote(u.icon); }},
    {canlast, [](const use& u) { return lastnote(u.icon); }},
    {canhalvedur, [](const use&) { return halvedur(); }},
    {candouble, [](const use&) { return doubledur(); }},
    {canoctdown, [](const use&) { return octdown(); }},
    {canoctup, [](const use&) { return octup(); }},
    {always, [](const use&) { return undo(); }},
    {always, [](const use&) { return redo(); }},
    {always, [](const use& u) { return digitentry(u.n); }},
    {canscrollleft, [](const use& u) { return scrollleft(u.voice, u.icon); }},
    {canscrollright, [](const use& u) { return scrollright(u.voice, u.icon); }},
    {hasslot, [](const use& u) { return selectslot(u.voice, u.n); }},
}};
// Checks the number of entries but not their order, and relies on selectslot staying last in the
// enum. A new command must go in at the same place in both lists.
static_assert(commands.size() == static_cast<size_t>(command::selectslot) + 1, "one entry per command");

}  // namespace

bool available(command c, const use& u)
{
    // c is used as an index without a range check, so it must be a real member of the enum.
    return commands[static_cast<size_t>(c)].available(u);
}

bool perform(command c, const use& u)
{
    if (!available(c, u))
        return false;
    // With pending::keep, inpt stays as it is for the next command.
    if (commands[static_cast<size_t>(c)].run(u) == pending::clear)
        ed.edit.inpt = 0;
    // True means that the command was available and ran, not that it changed the song.
    return true;
}
