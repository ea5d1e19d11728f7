// Moving the editor's attention without changing the song: the cursor of
// the current voice, the current voice itself, scrolling a row and
// selecting a slot. Each operation assumes the command table (commands.h)
// has found it available, as the condition given with it says; each drops
// the digit typed so far. icon TRUE: started from its icon (pressed image,
// then the wait for the release or the pause the icon has); false: from its
// key (no image, no wait).
#pragma once

#include "editor/shell/pending.h"

pending firstnote(bool icon);  // curi > 1 (Home)
pending prevnote(bool icon);   // curi > 1 (Left); the icon pauses 100 ms and repeats
pending nextnote(bool icon);   // curi <= maxi (Right); the icon pauses 100 ms and repeats
pending lastnote(bool icon);   // curi != maxi and maxi > 0 (End)
pending nextvoice(bool icon);  // curvoice < 3 (Down; the upper selector arrow)
pending prevvoice(bool icon);  // curvoice > 1 (Up; the lower selector arrow)

// On the row of voice v 1 to 3, current or not: from its scroll arrows
// (icon TRUE) or one notch of the mouse wheel over it.
pending scrollleft(int v, bool icon);   // pos[v - 1] > 1
pending scrollright(int v, bool icon);  // pos[v - 1] <= maxi[v - 1]
// Mouse only.
pending selectslot(int v, int k); // slot k 1 to 14, pos[v - 1] + k - 1 <= maxi[v - 1] + 1

// Voice v becomes the current one: the voice left keeps its mark as a voice
// that is not current; the voice number and the selector arrows follow.
// The pointer is off.
void takevoice(int v);
