#include "editor/song/history.h"

#include <utility>
#include <vector>

#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/mode13.h"

namespace {

struct histplace {
    uint16_t curi;  // the voice's cursor
    uint16_t pos;   // the first note shown in its row
};

// One step: count notes from at replaced by others.
struct histstep {
    int voice;                   // 1 to 3
    uint16_t at;                 // index of the first note replaced
    std::vector<sndtyp> before;  // the records that stood from at on
    std::vector<sndtyp> after;   // the records that stand there now
    histplace was, now;          // the cursor before and after the change
};

std::vector<histstep> steps;
size_t done;        // the steps applied: steps[done] is the next to redo
long savedat;       // done when the song equals its file; -1: no longer reachable
histstep pending;   // the step between histbegin and histend
uint16_t openmaxi;  // the voice's note count when it began
uint32_t changes;   // histchanges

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
    return {curi[voice - 1], pos[voice - 1]};
}

// Replaces count notes of the voice from at on by the records, then puts
// the cursor and the row where they stood.
void splice(int voice, uint16_t at, size_t count, const std::vector<sndtyp>& with, histplace to)
{
    const int v = voice - 1;
    curnote[v] = nthnode(voice, at);
    for (size_t k = 0; k < count; k++)
        deletenode(voice);
    // Each record goes in before the note that followed the removed ones.
    for (const sndtyp& r : with) {
        insertnode(voice, r);
        curnote[v] = curnote[v]->next;
    }
    curi[v] = to.curi;
    curnote[v] = nthnode(voice, to.curi);
    pos[v] = to.pos;
}

void settle()
{
    saved = static_cast<long>(done) == savedat ? TRUE : FALSE;
}

}  // namespace

void histbegin(int voice, uint16_t at, uint16_t count)
{
    pending = histstep{voice, at, records(voice, at, count), {}, placeof(voice), {}};
    openmaxi = maxi[voice - 1];
}

void histend(bool join)
{
    changes++;
    const int voice = pending.voice;
    // The notes the voice gained or lost all lie within the step's span.
    const long now = static_cast<long>(pending.before.size()) + maxi[voice - 1] - openmaxi;
    pending.after = records(voice, pending.at, static_cast<size_t>(now));
    pending.now = placeof(voice);
    if (pending.before.empty() && pending.after.empty())
        return;
    if (join && done > 0 && done == steps.size()) {
        histstep& last = steps[done - 1];
        if (last.voice == voice && last.at == pending.at && last.after == pending.before) {
            last.after = std::move(pending.after);
            last.now = pending.now;
            // The song the join went on from is gone from the history.
            if (savedat == static_cast<long>(done))
                savedat = -1;
            return;
        }
    }
    steps.resize(done);
    if (savedat > static_cast<long>(done))
        savedat = -1;
    steps.push_back(std::move(pending));
    done++;
}

int histundo()
{
    if (done == 0)
        return 0;
    changes++;
    const histstep& s = steps[--done];
    splice(s.voice, s.at, s.after.size(), s.before, s.was);
    settle();
    return s.voice;
}

int histredo()
{
    if (done == steps.size())
        return 0;
    changes++;
    const histstep& s = steps[done++];
    splice(s.voice, s.at, s.before.size(), s.after, s.now);
    settle();
    return s.voice;
}

void histclear()
{
    changes++;
    steps.clear();
    steps.shrink_to_fit();
    done = 0;
    savedat = 0;
}

void histsaved()
{
    savedat = static_cast<long>(done);
}

uint32_t histchanges()
{
    return changes;
}

size_t histbytes()
{
    size_t bytes = steps.capacity() * sizeof(histstep);
    for (const histstep& s : steps)
        bytes += (s.before.capacity() + s.after.capacity()) * sizeof(sndtyp);
    return bytes;
}
