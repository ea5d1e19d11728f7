/*
 * Starts without an FM chip, on the speaker with voice 1.
 */
#include "editor/play/playstate.h"

char sbexist = 0;
const sounddevice* playdevice = &devices[DEVICE_SPEAKER];
unsigned char tagged = 1;
