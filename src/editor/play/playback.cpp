#include "editor/play/playback.h"

#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/play/playstate.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/play/sounding.h"
#include "editor/screen/voicerow.h"
#include "graphics/button.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

// The play state of one run, per voice (index voice - 1).
static char cond[3];         // the voice is played in this run
static char started[3];      // a note of the voice has been started
static uint16_t timeleft[3]; // ticks the sounding note still lasts
static char silenced[3];     // tone chip: the ended voice's channel is silenced
static uint16_t lastnote[3]; // the index of the voice's last note played
// The noise voice, played on the tone chip only.
static char noiseplayed;
static size_t noiseat;       // the next note to start
static uint16_t noiseleft;   // ticks the sounding noise note still lasts
static char noiseended;      // its channel is silenced

static constexpr unsigned PASS_MS = 16;

static int tagx(int voice)
{
    return 117 + 28 * (voice - 1);
}

void tag(int8_t voice)
{
    waitrelease();
    putprev(px, py);
    unsigned char t = static_cast<unsigned char>(1 << (voice - 1));
    if (sbused || pcjrused) {
        if ((tagged & t) == t && tagged - t > 0) {
            putcel(Untagged, tagx(voice), 40);
            tagged -= t;
        } else {
            putcel(Tagged, tagx(voice), 40);
            tagged |= t;
        }
    } else {
        putcel(Tagged, tagx(voice), 40);
        tagged = static_cast<unsigned char>(voice);
        for (int v = 1; v <= 3; v++)
            if (v != voice)
                putcel(Untagged, tagx(v), 40);
    }
    drawcur(px, py);
}

uint64_t chippass_ms(uint64_t n)
{
    return n * 1000 / 60;
}

// The number of notes voice v (0 to 2) plays. The tone chip plays the voice
// as the games read it, up to its end mark: a record of duration FF FF,
// which the editor reads as a note when bytes follow the mark, ends it.
static uint16_t notesplayed(int v)
{
    if (!pcjrused)
        return maxi[v];
    uint16_t count = 0;
    for (nodeptr n = voicehead[v]; n && n->data.duration != 0xFFFF; n = n->next)
        count++;
    return count;
}

static void choosevoices()
{
    uint8_t muted = 0;
    for (int v = 0; v < 3; v++) {
        cond[v] = sbused || pcjrused ? (tagged >> v) & 1 : tagged == v + 1;
        silenced[v] = 0;
        lastnote[v] = notesplayed(v);
        if (!cond[v])
            muted = static_cast<uint8_t>(muted | 1 << v);
    }
    // The channels of the voices not played stay shut, whatever the
    // played notes send.
    if (pcjrused)
        chipmute(muted);
    noiseplayed = pcjrused;
    noiseat = 0;
    noiseleft = 0;
    noiseended = 0;
}

// The tone chip takes the note's own bytes; the other devices its id and level.
static void sound(int v)
{
    if (pcjrused) {
        chipnote(curnote[v]->data);
        return;
    }
    playnote(static_cast<int8_t>(frtoid(curnote[v]->data.freq)), static_cast<int8_t>(v + 1),
             static_cast<int8_t>(attentovol(curnote[v]->data.volume)));
}

// The tone chip silences a voice's channel once, at the tick its last note
// ends, as the games did: before the notes that start then, since one of
// them may name that channel.
static void silenceended()
{
    for (int v = 0; v < 3; v++) {
        const bool ended = curi[v] > lastnote[v] || (started[v] && curi[v] == lastnote[v]);
        if (cond[v] && !silenced[v] && timeleft[v] == 0 && ended) {
            chipsilence(v);
            silenced[v] = 1;
        }
    }
    if (noiseplayed && !noiseended && noiseleft == 0 && noiseat >= noisevoice.size()) {
        chipsilence(3);
        noiseended = 1;
    }
}

static void advancenoise()
{
    if (!noiseplayed || noiseleft != 0 || noiseat >= noisevoice.size())
        return;
    chipnote(noisevoice[noiseat]);
    noiseleft = noisevoice[noiseat].duration;
    noiseat++;
}

static char onstop()
{
    return inrange(x, y, 55, 34, 68, 46);
}

// Starts the next note of every played voice whose note has run out.
static void advance()
{
    if (pcjrused)
        silenceended();
    for (int v = 0; v < 3; v++) {
        if (!cond[v] || timeleft[v] != 0 || curi[v] > lastnote[v])
            continue;
        int8_t voice = static_cast<int8_t>(v + 1);
        if (py > 80)
            putprev(px, py);
        if (started[v]) {
            putvoicenote(voice, 0);
            curnote[v] = curnote[v]->next;
            curi[v]++;
        }
        if (curi[v] > pos[v] + 13) { // the row turns a page
            pos[v] = curi[v];
            putvoice(voice);
        } else {
            putvoicenote(voice, 1);
        }
        if (curnote[v] && curi[v] <= lastnote[v]) {
            sound(v);
            timeleft[v] = curnote[v]->data.duration;
        }
        started[v] = 1;
        if (py > 80)
            drawcur(px, py);
    }
    advancenoise();
}

// The time the passes up to pass n take on the device.
static uint32_t passesend(uint32_t n)
{
    return pcjrused ? static_cast<uint32_t>(chippass_ms(n)) : n * PASS_MS;
}

// The passes run on a fixed 16 ms grid, so the drawing of one pass does
// not delay the ones after it. After a stall of the machine the grid starts
// again from now: catching up would run the missed passes at once, and the
// notes they start and stop would never be heard.
static void playloop()
{
    char playing = 1;
    char pb = 0;
    uint32_t start = plat_millis();
    uint32_t passes = 0;
    while (playing) {
        advance();
        passes++;
        const uint32_t elapsed = plat_millis() - start;
        const uint32_t due = passesend(passes);
        if (elapsed < due) {
            plat_delay(due - elapsed);
        } else if (elapsed - due > PASS_MS) {
            start += elapsed;
            passes = 0;
        }
        for (int v = 0; v < 3; v++)
            if (cond[v] && timeleft[v] > 0)
                timeleft[v]--;
        if (noiseleft > 0)
            noiseleft--;
        uint8_t ch = 0;
        putcur();
        if (plat_key_waiting())
            ch = plat_key_read();
        if (onstop() && !pb) {
            fillbox(5, 192, 240, 196, 0, 0);
            writexy(5, 192, "Stop playing", 15);
            pb = 1;
        } else if (!onstop() && pb) {
            fillbox(5, 192, 240, 196, 0, 0);
            pb = 0;
        }
        playing = 0;
        for (int v = 0; v < 3; v++) {
            if (!cond[v])
                continue;
            if (curi[v] > lastnote[v] && timeleft[v] == 0 && !pcjrused)
                playnote(REST, static_cast<int8_t>(v + 1), 0);
            if (curi[v] <= lastnote[v] || timeleft[v] > 0)
                playing = 1;
        }
        if (noiseplayed && (noiseat < noisevoice.size() || noiseleft > 0))
            playing = 1;
        if ((left && onstop()) || ch == ' ')
            playing = 0;
    }
}

static void finishplay()
{
    // A note may have named a channel of a voice that is not played: the
    // tone chip falls silent on all four.
    if (pcjrused) {
        for (int ch = 0; ch < 4; ch++)
            chipsilence(ch);
        chipmute(0);
    }
    for (int v = 0; v < 3; v++) {
        if (!cond[v])
            continue;
        playnote(REST, static_cast<int8_t>(v + 1), 0);
        putprev(px, py);
        if (v + 1 == curvoice) {
            putindex();
            changecurnote();
        }
        drawcur(px, py);
    }
    if (left && onstop()) {
        putprev(px, py);
        pushbox(56, 36, 11, 8, 1);
        drawcur(px, py);
        waitrelease();
    }
}

void playsong()
{
    choosevoices();
    putprev(px, py);
    for (int v = 0; v < 3; v++) {
        if (!cond[v])
            continue;
        timeleft[v] = 0;
        curnote[v] = voicehead[v];
        curi[v] = 1;
        pos[v] = 1;
        started[v] = 0;
        putvoice(static_cast<int8_t>(v + 1));
    }
    fillbox(5, 192, 240, 196, 0, 0);
    drawcur(px, py);
    playloop();
    finishplay();
}

void playfromcur()
{
    uint32_t elaps[3] = {0, 0, 0};
    choosevoices();
    putprev(px, py);
    int cv = curvoice - 1;
    // The start point: the length of the current voice's notes before its
    // current note, whether or not that voice is played.
    uint32_t s = 0;
    nodeptr n = voicehead[cv];
    for (int i = 1; i < curi[cv]; i++, n = n->next)
        s += n->data.duration;
    for (int v = 0; v < 3; v++) {
        started[v] = 0;
        timeleft[v] = 0;
        if (!cond[v] || v == cv)
            continue;
        elaps[v] = 0;
        curi[v] = 1;
        curnote[v] = voicehead[v];
        while (elaps[v] < s && curnote[v] && curi[v] <= lastnote[v]) {
            elaps[v] += curnote[v]->data.duration;
            if (elaps[v] > s) { // the start point lies inside this note
                timeleft[v] = static_cast<uint16_t>(elaps[v] - s);
            } else {
                curnote[v] = curnote[v]->next;
                curi[v]++;
            }
        }
        pos[v] = curi[v];
        putvoice(static_cast<int8_t>(v + 1));
        if (curnote[v] && timeleft[v] > 0) {
            sound(v);
            started[v] = 1;
        }
    }
    if (noiseplayed) {
        // The noise voice from the same moment, its note cut short as well.
        uint32_t e = 0;
        for (; noiseat < noisevoice.size() && e + noisevoice[noiseat].duration <= s; noiseat++)
            e += noisevoice[noiseat].duration;
        if (noiseat < noisevoice.size() && e < s) {
            chipnote(noisevoice[noiseat]);
            noiseleft = static_cast<uint16_t>(e + noisevoice[noiseat].duration - s);
            noiseat++;
        }
    }
    fillbox(5, 192, 240, 196, 0, 0);
    drawcur(px, py);
    playloop();
    finishplay();
}
