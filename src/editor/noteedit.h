// The state of note editing: the current voice, the current duration and
// the digit typed so far.
#pragma once

#include <cstdint>

extern char curvoice;      // 1 to 3
extern uint16_t curdur;    // ticks given to new notes; a quarter of a bar at start
extern char dotted;        // the current duration is dotted
extern char inpt;          // a first digit is pending (0: none)
extern int tid;            // the current note's id as shown in the panel
extern int tvol;           // the current note's volume level as shown
extern int t1;             // scratch values of the editing commands
extern int ts;
extern int temp;
