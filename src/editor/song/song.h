// What is done to the song's notes: adding, copying, removing and finding
// notes of a voice, and emptying the song.
#pragma once

#include <cstdint>

#include "editor/song/songnotes.h"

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
