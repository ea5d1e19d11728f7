/*
 * Keeps each voice as a doubly linked list with a count and a current note, where null stands for
 * the end position. Insertion and deletion work at the current note, so callers place it first,
 * and they leave the index curi for the callers to adjust.
 */
#include "editor/song/song.h"

#include <new>

#include "editor/editor.h"
#include "graphics/mode13.h"

nodeptr allocnode()
{
    nodeptr n = new (std::nothrow) node;
    if (!n)
        fatal("Memory allocation didn't succeed.");
    return n;
}

bool voicefull(int voice)
{
    return ed.song.maxi[voice - 1] >= MAXVOICE;
}

bool newnode(int voice, sndtyp x)
{
    return !ed.edit.curnote[voice - 1] && insertnode(voice, x);
}

bool insertnode(int voice, sndtyp x)
{
    const int v = voice - 1;
    if (voicefull(voice))
        return false;
    nodeptr at = ed.edit.curnote[v];
    nodeptr n = allocnode();
    n->data = x;
    // At the end position the new note follows the last one; in an empty voice that is null, and
    // the note becomes the head too.
    n->prev = at ? at->prev : ed.song.voiceend[v];
    n->next = at;
    if (n->prev)
        n->prev->next = n;
    else
        ed.song.voicehead[v] = n;
    if (at)
        at->prev = n;
    else
        ed.song.voiceend[v] = n;
    ed.edit.curnote[v] = n;
    ed.song.maxi[v]++;
    return true;
}

bool dupnode(int voice)
{
    return insertnode(voice, ed.edit.curnote[voice - 1]->data);
}

void deletenode(int voice)
{
    const int v = voice - 1;
    // There must be a current note, since its links are read untested.
    nodeptr gone = ed.edit.curnote[v];
    nodeptr before = gone->prev;
    nodeptr after = gone->next;
    if (after)
        after->prev = before;
    else
        ed.song.voiceend[v] = before;
    if (before)
        before->next = after;
    else
        ed.song.voicehead[v] = after;
    delete gone;
    ed.edit.curnote[v] = after;
    ed.song.maxi[v]--;
}

void delsong()
{
    ed.song = songnotes{};
    ed.edit.curnote = {nullptr, nullptr, nullptr};
    ed.edit.curi = {1, 1, 1};
}

// Index maxi + 1 gives null, the end position; a larger one would step through null.
nodeptr nthnode(int voice, uint16_t i)
{
    nodeptr n = ed.song.voicehead[voice - 1];
    for (uint16_t k = 1; k < i; k++)
        n = n->next;
    return n;
}
