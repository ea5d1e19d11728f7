// The state of note editing (the current voice, the current duration and
// the digit typed so far) and the editing commands on the current voice.
// Each command assumes the command table (commands.h) has found it
// available, as the condition given with it below says; a command run
// without it may follow a missing link. Each answers whether the digit
// typed so far is dropped.
#pragma once

#include <cstdint>
#include <string>

#include "editor/shell/pending.h"
#include "editor/song/song.h"

// The edit state (editor.h), by the names the commands use.
extern char& curvoice;
extern uint16_t& curdur;
extern char& dotted;
extern char& inpt;
extern int& tid;
extern int& tvol;
extern int32_t& t1;
extern std::string& ts;
extern sndtyp& temp;

// Sets saved FALSE and writes "File not saved." at (245, 192) in colour 4.
void markchanged();

// The fields of the current-note panel, started by a click (no wait).
pending identry();    // always
pending noteentry();  // a current note that is not a rest
pending octentry();   // a current note that is not a rest
pending durentry();   // a current note exists

// The volume arrows: pressed image, then a wait for the release.
pending volup();    // a current note, not a rest, tvol < 5
pending voldown();  // a current note, not a rest, tvol >= 1

// Keys [ and ].
pending octdown();  // a current note with id 12 to 59
pending octup();    // a current note with id below 48

// A digit key 0 to 9: sets or completes the current note's id.
pending digitentry(int d);  // always

// Keys *, + and -.
pending dottoggle();  // curdur > 1
pending halvedur();   // canhalve()
pending doubledur();  // log2(curdur) < 13
// The condition of the + key.
bool canhalve();

// Keys S, Insert, Delete and C.
pending makerest();    // no current note, or one that is not a rest
pending insertrest();  // always
pending deletenote();  // a current note exists
pending dupnote();     // a current note exists

// The play-note icon: plays the current note for 490 ms; repeats while held.
void playcurnote();  // always
