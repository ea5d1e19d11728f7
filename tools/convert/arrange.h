// MIDI notes spread over the voices of a song, each voice one note at a
// time. With three voices the highest note sounding goes to voice 1, the
// lowest to voice 3 and, of the notes between, voice 2 takes a new one
// nearest its last pitch (or keeps its own), so that each voice follows a
// line instead of a rank. With one voice it takes the highest note.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct heardnote {
    int64_t start, end;  // ticks, start < end
    double pitch;        // what ranks the notes: the key, bend included
};

// A stretch of a voice playing one note; struck when the note begins with
// it (else the note went on from another voice or after a higher one ended).
struct piece {
    int64_t start, end;
    uint32_t note;
    bool struck;
};

struct arrangement {
    std::vector<std::vector<piece>> voice;  // in time order, none overlapping
    std::array<int, 3> kept{};     // notes heard, by the voice they are first heard in
    std::array<int, 3> dropped{};  // notes never heard, by the voice of their rank when struck
};

// voices is 1 or 3.
arrangement arrange(const std::vector<heardnote>& notes, int voices);
