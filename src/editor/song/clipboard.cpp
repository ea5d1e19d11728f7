#include "editor/song/clipboard.h"

#include <algorithm>

#include "editor/editor.h"

void clearclip()
{
    ed.clip.clipbrd.assign(CLIPSIZE, sndtyp{0, 0, 0});
    ed.clip.clipped = 0;
}

void copyrange(int voice, uint16_t from, uint16_t to)
{
    const uint16_t n = static_cast<uint16_t>(to - from + 1);
    ed.clip.clipbrd.assign(std::max<size_t>(CLIPSIZE, n), sndtyp{0, 0, 0});
    nodeptr note = nthnode(voice, from);
    for (uint16_t k = 0; k < n; k++, note = note->next)
        ed.clip.clipbrd[k] = note->data;
    ed.clip.clipped = n;
}

void deleterange(int voice, uint16_t from, uint16_t to)
{
    const int v = voice - 1;
    ed.edit.curnote[v] = nthnode(voice, from);
    ed.edit.curi[v] = from;
    for (uint32_t k = from; k <= to; k++)
        deletenode(voice);
    ed.edit.pos[v] = from;
}

// The note as the editor would have entered it in the voice: the channel
// bits of the tone word's high byte and of the attenuation byte name the
// voice wherever bit 7 marks them, since the games' tone chip is told the
// channel by these bits. Divisor, attenuation and duration stay.
static sndtyp intovoice(sndtyp n, int voice)
{
    const unsigned channel = static_cast<unsigned>(voice - 1) << 5;
    if (n.freq & 0x8000)
        n.freq = static_cast<uint16_t>((n.freq & ~0x6000u) | channel << 8);
    if (n.volume & 0x80)
        n.volume = static_cast<uint8_t>((n.volume & ~0x60u) | channel);
    return n;
}

void pasteclip(int voice, uint16_t times)
{
    const int v = voice - 1;
    const int room = std::max(0, MAXVOICE - ed.song.maxi[v]);
    if (ed.clip.clipped > 0)
        times = static_cast<uint16_t>(std::min<int>(times, room / ed.clip.clipped));
    for (uint16_t t = 0; t < times; t++)
        for (uint16_t k = 0; k < ed.clip.clipped; k++) {
            insertnode(voice, intovoice(ed.clip.clipbrd[k], voice));
            ed.edit.curnote[v] = ed.edit.curnote[v]->next;
            ed.edit.curi[v]++;
        }
    ed.edit.pos[v] = ed.edit.curi[v];
}
