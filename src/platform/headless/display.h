// The screen of the test backend: a framebuffer in memory and a record of
// what the text console showed.
#pragma once

// Black framebuffer, text mode.
void display_clear();
// True between a switch to the graphics mode and the switch back.
bool display_graphics();
