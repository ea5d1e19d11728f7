// Moving the editor's attention without changing the song: the cursor of
// the current voice, the current voice itself, scrolling a row and
// selecting a slot. Each operation assumes its caller has checked the
// condition given with it. icon TRUE: started from its icon (pressed image,
// then the wait for the release or the pause the icon has); false: from its
// key (no image, no wait).
#pragma once

void firstnote(bool icon);  // curi > 1 (Home)
void prevnote(bool icon);   // curi > 1 (Left); the icon pauses 100 ms and repeats
void nextnote(bool icon);   // curi <= maxi (Right); the icon pauses 100 ms and repeats
void lastnote(bool icon);   // curi != maxi and maxi > 0 (End)
void nextvoice(bool icon);  // curvoice < 3 (Down; the upper selector arrow)
void prevvoice(bool icon);  // curvoice > 1 (Up; the lower selector arrow)

// On the row of voice v 1 to 3, current or not: from its scroll arrows
// (icon TRUE) or one notch of the mouse wheel over it.
void scrollleft(int v, bool icon);   // pos[v - 1] > 1
void scrollright(int v, bool icon);  // pos[v - 1] <= maxi[v - 1]
// Mouse only.
void selectslot(int v, int k); // slot k 1 to 14, pos[v - 1] + k - 1 <= maxi[v - 1] + 1

// Voice v becomes the current one: the voice left keeps its mark as a voice
// that is not current; the voice number and the selector arrows follow.
// The pointer is off.
void takevoice(int v);
