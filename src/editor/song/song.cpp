#include "editor/song/song.h"

#include <new>

#include "editor/editor.h"
#include "graphics/mode13.h"

nodeptr voicehead[3] = {nullptr, nullptr, nullptr};
nodeptr voiceend[3] = {nullptr, nullptr, nullptr};
uint16_t maxi[3] = {0, 0, 0};
std::vector<sndtyp> noisevoice;

nodeptr allocnode()
{
    nodeptr n = new (std::nothrow) node;
    if (!n)
        fatal("Memory allocation didn't succeed.");
    return n;
}

bool voicefull(int voice)
{
    return maxi[voice - 1] >= MAXVOICE;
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
    n->prev = at ? at->prev : voiceend[v];
    n->next = at;
    if (n->prev)
        n->prev->next = n;
    else
        voicehead[v] = n;
    if (at)
        at->prev = n;
    else
        voiceend[v] = n;
    ed.edit.curnote[v] = n;
    maxi[v]++;
    return true;
}

bool dupnode(int voice)
{
    return insertnode(voice, ed.edit.curnote[voice - 1]->data);
}

void deletenode(int voice)
{
    const int v = voice - 1;
    nodeptr gone = ed.edit.curnote[v];
    nodeptr before = gone->prev;
    nodeptr after = gone->next;
    if (after)
        after->prev = before;
    else
        voiceend[v] = before;
    if (before)
        before->next = after;
    else
        voicehead[v] = after;
    delete gone;
    ed.edit.curnote[v] = after;
    maxi[v]--;
}

void delsong()
{
    for (int voice = 1; voice <= 3; voice++) {
        const int v = voice - 1;
        ed.edit.curnote[v] = voicehead[v];
        while (maxi[v] > 0)
            deletenode(voice);
        ed.edit.curi[v] = 1;
    }
    noisevoice.clear();
}

nodeptr nthnode(int voice, uint16_t i)
{
    nodeptr n = voicehead[voice - 1];
    for (uint16_t k = 1; k < i; k++)
        n = n->next;
    return n;
}
