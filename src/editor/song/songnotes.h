// The song's notes: three tone voices, each a doubly linked list of notes
// with its note count, and the noise voice, kept as the file held it. The
// value owns its nodes: dropping or replacing it frees them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One note, its three fields exactly as stored in the sound file.
struct sndtyp {
    uint16_t duration;  // ticks; 128 is a bar
    uint16_t freq;      // packed tone word: divisor and channel bits
    uint8_t volume;     // attenuation byte: channel marker and attenuation

    bool operator==(const sndtyp& o) const
    {
        return duration == o.duration && freq == o.freq && volume == o.volume;
    }
};

struct node;
using nodeptr = node*;

struct node {
    sndtyp data;
    nodeptr prev;  // null for the first note of the voice
    nodeptr next;  // null for the last note of the voice
};

struct songnotes {
    // Per voice, indexed by voice - 1.
    std::array<nodeptr, 3> voicehead = {nullptr, nullptr, nullptr};  // first node, null when the voice is empty
    std::array<nodeptr, 3> voiceend = {nullptr, nullptr, nullptr};   // last node, null when the voice is empty
    std::array<uint16_t, 3> maxi = {0, 0, 0};                        // number of notes

    // The noise voice: its records exactly as read, in order. It is neither
    // shown nor edited; a save writes it back after voice 3, so that a game's
    // drums and effects survive. Empty for a new song.
    std::vector<sndtyp> noisevoice;

    songnotes() = default;
    ~songnotes();
    // The lists are owned: a copy would free them twice.
    songnotes(const songnotes&) = delete;
    songnotes& operator=(const songnotes&) = delete;
    // Moving hands the lists over and leaves the source empty.
    songnotes(songnotes&& other) noexcept;
    songnotes& operator=(songnotes&& other) noexcept;

private:
    void freelists();
    void takelists(songnotes& other);
};
