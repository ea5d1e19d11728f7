// The screen regions of the main loop: what a click runs and what the
// status line says about the icon under the pointer.
#pragma once

// Step 4 of a pass, with the left button down: tests the regions in their
// fixed order and runs the command of each available one clicked.
void clickregions();
// With the click: the notches the mouse wheel turned over a voice row
// scroll it, one note each, as its scroll arrows do. Elsewhere the wheel
// does nothing.
void wheelrow();
// Step 6: describes the available icon under the pointer at (5, 192), drawn
// once per entry into its region; clears the line elsewhere.
void statusline();
// The current note's id and volume into tid and tvol, when there is one.
void takecurnote();
