/*
 * Paints the voice rows from the note lists and the cursor state. putvoice walks a list up to pos,
 * adding up the time passed, then gives up to 14 notes to putnote, which draws a rest or a pitched
 * note with its beams. putvoicenote changes only the highlight of one slot and takes its note from
 * curnote, so curnote, curi and pos must agree before it is called.
 */
#include "editor/screen/voicerow.h"

#include "editor/editor.h"
#include "editor/shell/noteedit.h"
#include "editor/song/scales.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"

namespace {

constexpr int SLOTS = 14;
// Durations count in 1/128 notes, so this is a quarter; beams join notes inside one such span.
constexpr uint32_t BEAT = 32;

int rowtop(int voice)
{
    return 109 + 27 * (voice - 1);
}

// Every pixel of colour from inside the rectangle becomes colour to.
void recolour(int x1, int y1, int x2, int y2, uint8_t from, uint8_t to)
{
    for (int yy = y1; yy <= y2; yy++)
        for (int xx = x1; xx <= x2; xx++)
            if (pget(xx, yy) == from)
                pset(xx, yy, to);
}

// The look of a duration beyond its head: a dot, or a "+" when it is neither
// plain nor dotted.
bool rowdotted(uint16_t d)
{
    // 192 can still show a dot; from 256 on only the bar number and a "+" describe the length.
    return log2(d) < 8 && isdotted(d);
}

bool irregular(uint16_t d)
{
    const int m = log2(d);
    if (m >= 8)
        return d % 128 != 0;
    // The mask keeps the top two bits, so 48 (110000) leaves nothing and is regular, while 40
    // (101000) leaves 8 and is not. The d > 1 test comes first because m is 0 for 1 and the shift
    // would be by -1.
    return d > 1 && (d & ~(3u << (m - 1))) != 0;
}

// Beam pieces of k beams: the left one at the slot's left edge, the right
// one 11 pixels in.
void leftpiece(int x, int y, int k)
{
    putcel(static_cast<uint8_t>(RL1 - 1 + k), x, y + 10);
}

void rightpiece(int x, int y, int k)
{
    putcel(static_cast<uint8_t>(LL1 - 1 + k), x + 11, y + 10);
}

void putbeams(int x, int y, uint16_t d, uint32_t elaps, uint16_t prevn, uint16_t nextn)
{
    const int m = log2(d);
    // The beams this duration needs by itself: 1 for 16, 2 for 8, up to 5 for 1.
    const int own = 5 - m;
    const uint16_t base = basedur(d);
    const bool startsbeat = elaps % BEAT == 0;
    const bool endsbeat = (elaps + d) % BEAT == 0;
    if (!startsbeat) {
        // Towards a longer neighbour only its fewer beams are drawn. For 16, 8, 8 from the start
        // of a beat, the middle note gets one beam on the left (prevn 16) and its own two on the
        // right.
        if (prevn >= nextn && prevn >= base) {
            // A neighbour of 32 or more has no beams, and the count would fall to 0 or below and
            // pick a wrong cel.
            if (prevn < BEAT)
                leftpiece(x, y, 5 - log2(prevn));
        } else {
            leftpiece(x, y, own);
        }
        // The last note of a beat has no right side, so its full number of beams must show on the
        // left; the first note does the same on the right.
        if (endsbeat)
            leftpiece(x, y, own);
    }
    if (!endsbeat) {
        if (nextn > prevn && nextn >= base) {
            if (nextn < BEAT)
                rightpiece(x, y, 5 - log2(nextn));
        } else {
            rightpiece(x, y, own);
        }
        if (startsbeat)
            rightpiece(x, y, own);
    }
}

// The highlight of a rest or of the empty end slot: a blue frame, filled
// pale yellow in the current voice.
void frameslot(int voice, int x, int y)
{
    box13(x + 1, y + 1, x + 18, y + 22, 1);
    // Only pixels of colour 15 change, so the symbol in the slot survives, but it must be painted
    // before the frame.
    if (voice == curvoice)
        recolour(x + 2, y + 2, x + 17, y + 21, 15, YELLOW1);
}

// Id box and note id of a pitched note; the box shows the highlight.
void putidbox(int voice, int x, int y, sndtyp note, int cur)
{
    if (cur)
        fillbox(x + 4, y + 1, x + 16, y + 9, 1, voice == curvoice ? YELLOW1 : 15);
    else
        fillbox(x + 4, y + 1, x + 16, y + 9, 15, 15);
    const int vol = attentovol(note.volume);
    // The colour tells the volume: level 1 gives 28, level 5 gives 20.
    writenum(x + 14, y + 3, frtoid(note.freq), static_cast<uint8_t>(30 - 2 * vol));
}

void putrest(int voice, int x, int y, sndtyp note, int cur)
{
    const uint16_t d = note.duration;
    if (d < 128) {
        // The rest cels run downwards from Rest1: 1 takes Rest1 itself, 64 the cel six before it.
        putcel(static_cast<uint8_t>(Rest1 - log2(d)), x, y);
    } else {
        putcel(Rest128, x, y);
        writenum(x + 11, y + 16, d / 128, 9);
    }
    if (rowdotted(d))
        pset(x + 14, y + 15, 0);
    if (irregular(d))
        writexy(x + 13, y + 16, "+", 0);
    if (cur)
        frameslot(voice, x, y);
}

void putpitched(int voice, int x, int y, sndtyp note, int cur, uint32_t elaps, uint16_t prevn,
                uint16_t nextn)
{
    const uint16_t d = note.duration;
    line13(x, y, x + 19, y, 15);
    putcel(Line, x, y + 1);
    if (d < 64) {
        putcel(Quart, x, y + 10);
    } else if (d < 128) {
        putcel(Half, x, y + 10);
    } else {
        putcel(Bar, x, y + 10);
        writenum(x + 17, y + 17, d / 128, 1);
    }
    // Keeps putbeams to durations below 32, where its beam count is at least 1.
    if (log2(d) < 5)
        putbeams(x, y, d, elaps, prevn, nextn);
    if (rowdotted(d))
        pset(x + 14, y + 11, 0);
    if (irregular(d))
        writexy(x + 6, y + 9, "+", 0);
    putidbox(voice, x, y, note, cur);
}

}  // namespace

void putnote(int8_t voice, int8_t num, sndtyp note, int8_t cur, uint32_t elaps, uint16_t prevn,
             uint16_t nextn)
{
    const int x = 20 * num;
    const int y = rowtop(voice);
    if (frtoid(note.freq) == REST)
        putrest(voice, x, y, note, cur);
    else
        putpitched(voice, x, y, note, cur, elaps, prevn, nextn);
}

void putvoice(int8_t voice)
{
    const int v = voice - 1;
    const int y = rowtop(voice);
    putcel(ed.edit.pos[v] > 1 ? BigLeft : BigLeftGray, 1, y + 1);
    putcel(ed.edit.pos[v] < ed.song.maxi[v] + 1 ? BigRight : BigRightGray, 304, y + 1);

    uint32_t elaps = 0;
    uint16_t prevn = 0;
    nodeptr n = ed.song.voicehead[v];
    int index = 1;
    // Notes left of the row still count: elaps places the beats and prevn shapes the first slot's
    // left beams. With pos at maxi + 1 the walk ends on null and no note is drawn.
    for (; index < ed.edit.pos[v]; index++, n = n->next) {
        elaps += n->data.duration;
        prevn = basedur(n->data.duration);
    }
    int drawn = 0;
    for (; n && drawn < SLOTS; n = n->next, index++, drawn++) {
        const uint16_t nextn = n->next ? basedur(n->next->data.duration) : 1;
        putnote(voice, static_cast<int8_t>(index - ed.edit.pos[v] + 1), n->data, index == ed.edit.curi[v], elaps,
                prevn, nextn);
        elaps += n->data.duration;
        prevn = basedur(n->data.duration);
    }

    line13(20, y, 299, y, 15);
    for (int k = drawn + 1; k <= SLOTS; k++) {
        putcel(Line, 20 * k, y + 1);
        putcel(Bar, 20 * k, y + 10);
    }
    // The end position has no note, so the loop above could not highlight it.
    if (ed.edit.curi[v] == ed.song.maxi[v] + 1)
        putvoicenote(voice, 1);
}

void putvoicenote(int8_t voice, int8_t cur)
{
    const int v = voice - 1;
    // With pos 5 and curi 7 the highlight is in slot 3, at x 60.
    const int x = 20 * (ed.edit.curi[v] - ed.edit.pos[v] + 1);
    const int y = rowtop(voice);
    const nodeptr n = ed.edit.curnote[v];
    if (n && frtoid(n->data.freq) != REST) {
        putidbox(voice, x, y, n->data, cur);
        return;
    }
    if (cur) {
        frameslot(voice, x, y);
        // A voice that is no longer current keeps the frame without the fill.
        if (voice != curvoice)
            recolour(x + 2, y + 2, x + 17, y + 21, YELLOW1, 15);
    } else {
        box13(x + 1, y + 1, x + 18, y + 22, 15);
        // Painting the frame over in 15 also wipes these two edge pixels of colour 0, so they are
        // set again.
        pset(x + 1, y + 5, 0);
        pset(x + 18, y + 5, 0);
        recolour(x + 2, y + 2, x + 17, y + 21, YELLOW1, 15);
    }
}
