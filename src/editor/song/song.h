// The song: three tone voices, each a doubly linked list of notes with its
// cursor, its note count and the first note shown in its row, and the noise
// voice, kept as the file held it.
#pragma once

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

// Per voice, indexed by voice - 1.
extern nodeptr voicehead[3];  // first node, null when the voice is empty
extern nodeptr voiceend[3];   // last node, null when the voice is empty
extern uint16_t maxi[3];      // number of notes

// The noise voice: its records exactly as read, in order. It is neither shown
// nor edited; a save writes it back after voice 3, so that a game's drums
// and effects survive. Empty for a new song.
extern std::vector<sndtyp> noisevoice;

// The most notes a voice may hold: its end position, maxi + 1, must still fit
// the 16-bit index.
constexpr uint16_t MAXVOICE = 65534;

// A new node with undefined contents. Running out of memory ends the program.
nodeptr allocnode();
// The voice holds MAXVOICE notes and takes no more.
bool voicefull(int voice);
// At the end position: appends x and makes it current. Elsewhere: nothing.
// False when nothing was added.
bool newnode(int voice, sndtyp x);
// Links x in before the current note (appends at the end position); the new
// note becomes current, curi stays. A full voice is left as it is: false.
// Every note a voice gains comes through here.
bool insertnode(int voice, sndtyp x);
// Copies the current note in before itself; the copy becomes current.
// The voice must have a current note. False when the voice is full.
bool dupnode(int voice);
// Unlinks and frees the current note; its successor (or the end position)
// becomes current, curi stays. The voice must have a current note.
void deletenode(int voice);
// Empties all three voices and the noise voice; curi becomes 1, pos is left
// alone.
void delsong();
// The i-th note of a voice (1-based), walking from its head; null for
// i = maxi + 1, the end position.
nodeptr nthnode(int voice, uint16_t i);
