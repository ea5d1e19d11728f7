// The state of note editing (the current voice, the current duration and
// the digit typed so far) and the editing commands on the current voice.
// Each command assumes its caller (main loop or key table) has checked the
// command's availability condition, given with it below; a command run
// without it may follow a missing link.
#pragma once

#include <cstdint>
#include <string>

#include "editor/song/song.h"

extern char curvoice;      // 1 to 3
extern uint16_t curdur;    // ticks given to new notes; a quarter of a bar at start
extern char dotted;        // the current duration is dotted
extern char inpt;          // a first digit is pending (0: none)
extern int tid;            // the current note's id as shown in the panel
extern int tvol;           // the current note's volume level as shown
extern int32_t t1;         // the number typed into a numeric field
extern std::string ts;     // the text typed into the note-name field
extern sndtyp temp;        // the note being built before it joins a voice

// Sets saved FALSE and writes "File not saved." at (245, 192) in colour 4.
void markchanged();

// The fields of the current-note panel, started by a click (no wait).
void identry();    // always
void noteentry();  // a current note that is not a rest
void octentry();   // a current note that is not a rest
void durentry();   // a current note exists

// The volume arrows: pressed image, then a wait for the release.
void volup();    // a current note, not a rest, tvol < 5
void voldown();  // a current note, not a rest, tvol >= 1

// Keys [ and ].
void octdown();  // a current note with id 12 to 59
void octup();    // a current note with id below 48

// A digit key 0 to 9: sets or completes the current note's id.
void digitentry(int d);  // always

// Keys *, + and -.
void dottoggle();  // curdur > 1
void halvedur();   // canhalve()
void doubledur();  // log2(curdur) < 13
// The condition of the + key.
bool canhalve();

// Keys S, Insert, Delete and C.
void makerest();    // no current note, or one that is not a rest
void insertrest();  // always
void deletenote();  // a current note exists
void dupnote();     // a current note exists

// The play-note icon: plays the current note for 490 ms; repeats while held.
void playcurnote();  // always
