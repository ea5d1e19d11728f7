#include "editor/song/history.h"

#include <utility>
#include <vector>

#include "editor/editor.h"
#include "editor/song/histsteps.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/mode13.h"

namespace {

// The count records of a voice from index at on.
std::vector<sndtyp> records(int voice, uint16_t at, size_t count)
{
    std::vector<sndtyp> out;
    out.reserve(count);
    for (nodeptr n = nthnode(voice, at); out.size() < count; n = n->next)
        out.push_back(n->data);
    return out;
}

histplace placeof(int voice)
{
    return {ed.edit.curi[voice - 1], ed.edit.pos[voice - 1]};
}

// Replaces count notes of the voice from at on by the records, then puts
// the cursor and the row where they stood.
void splice(int voice, uint16_t at, size_t count, const std::vector<sndtyp>& with, histplace to)
{
    const int v = voice - 1;
    ed.edit.curnote[v] = nthnode(voice, at);
    for (size_t k = 0; k < count; k++)
        deletenode(voice);
    // Each record goes in before the note that followed the removed ones.
    for (const sndtyp& r : with) {
        insertnode(voice, r);
        ed.edit.curnote[v] = ed.edit.curnote[v]->next;
    }
    ed.edit.curi[v] = to.curi;
    ed.edit.curnote[v] = nthnode(voice, to.curi);
    ed.edit.pos[v] = to.pos;
}

void settle()
{
    songhistory& h = ed.file.history;
    ed.file.saved = static_cast<long>(h.done) == h.savedat ? TRUE : FALSE;
}

}  // namespace

void histbegin(int voice, uint16_t at, uint16_t count)
{
    songhistory& h = ed.file.history;
    h.pending = histstep{voice, at, records(voice, at, count), {}, placeof(voice), {}};
    h.openmaxi = ed.song.maxi[voice - 1];
}

void histend(bool join)
{
    songhistory& h = ed.file.history;
    h.changes++;
    const int voice = h.pending.voice;
    // The notes the voice gained or lost all lie within the step's span.
    const long now = static_cast<long>(h.pending.before.size()) + ed.song.maxi[voice - 1] - h.openmaxi;
    h.pending.after = records(voice, h.pending.at, static_cast<size_t>(now));
    h.pending.now = placeof(voice);
    if (h.pending.before.empty() && h.pending.after.empty())
        return;
    if (join && h.done > 0 && h.done == h.steps.size()) {
        histstep& last = h.steps[h.done - 1];
        if (last.voice == voice && last.at == h.pending.at && last.after == h.pending.before) {
            last.after = std::move(h.pending.after);
            last.now = h.pending.now;
            // The song the join went on from is gone from the history.
            if (h.savedat == static_cast<long>(h.done))
                h.savedat = -1;
            return;
        }
    }
    h.steps.resize(h.done);
    if (h.savedat > static_cast<long>(h.done))
        h.savedat = -1;
    h.steps.push_back(std::move(h.pending));
    h.done++;
}

int histundo()
{
    songhistory& h = ed.file.history;
    if (h.done == 0)
        return 0;
    h.changes++;
    const histstep& s = h.steps[--h.done];
    splice(s.voice, s.at, s.after.size(), s.before, s.was);
    settle();
    return s.voice;
}

int histredo()
{
    songhistory& h = ed.file.history;
    if (h.done == h.steps.size())
        return 0;
    h.changes++;
    const histstep& s = h.steps[h.done++];
    splice(s.voice, s.at, s.before.size(), s.after, s.now);
    settle();
    return s.voice;
}

void histclear()
{
    songhistory& h = ed.file.history;
    h.changes++;
    h.steps.clear();
    h.steps.shrink_to_fit();
    h.done = 0;
    h.savedat = 0;
}

void histsaved()
{
    songhistory& h = ed.file.history;
    h.savedat = static_cast<long>(h.done);
}

uint32_t histchanges()
{
    return ed.file.history.changes;
}

size_t histbytes()
{
    songhistory& h = ed.file.history;
    size_t bytes = h.steps.capacity() * sizeof(histstep);
    for (const histstep& s : h.steps)
        bytes += (s.before.capacity() + s.after.capacity()) * sizeof(sndtyp);
    return bytes;
}
