// Which sound device plays and which voices are played.
#pragma once

#include "editor/play/devices.h"

extern char sbexist;                      // an FM chip answered the chip test at start-up
extern const sounddevice* playdevice;     // the device in use, an entry of devices
// A device that plays a set of voices: bit v-1 set when voice v plays; one
// that plays one voice: its number. The tone chip plays the noise voice as well.
extern unsigned char tagged;
