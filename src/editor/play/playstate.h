// Which sound device plays and which voices are played.
#pragma once

extern char sbexist;         // an FM chip answered the chip test at start-up
extern char sbused;          // the FM chip plays
extern char pcjrused;        // the tone chip plays (neither: the PC speaker)
// FM and tone chip: bit v-1 set when voice v plays; speaker: the one voice
// played. The tone chip plays the noise voice as well.
extern unsigned char tagged;
