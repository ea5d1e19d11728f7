// Which sound device plays and which voices are played.
#pragma once

extern char sbexist;         // an FM chip answered the chip test at start-up
extern char sbused;          // the FM chip plays (otherwise the PC speaker)
extern unsigned char tagged; // FM: bit v-1 set when voice v plays; speaker: the one voice played
