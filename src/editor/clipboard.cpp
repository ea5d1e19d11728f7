/*
 * Storage for the clipboard, empty at start because its count is 0.
 */
#include "editor/clipboard.h"

sndtyp clipbrd[CLIPSIZE];
uint16_t clipped = 0;
