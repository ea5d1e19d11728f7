// The steps of the history of changes to the notes, and the history itself
// as a value the song's file keeps (see history.h for what it does).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/song/song.h"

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

struct songhistory {
    std::vector<histstep> steps;
    size_t done = 0;        // the steps applied: steps[done] is the next to redo
    long savedat = 0;       // done when the song equals its file; -1: no longer reachable
    histstep pending{};     // the step between histbegin and histend
    uint16_t openmaxi = 0;  // the voice's note count when it began
    uint32_t changes = 0;   // histchanges
};
