// Start-up and shutdown of the program.
#pragma once

#include <string>

// The program state (editor.h) by its names.
extern char& finish;
extern std::string& strtdir;
extern std::string& datadir;

// Everything up to the first pass of the main loop: the icons, the start
// directory, the chip test, the mouse, the graphics mode and the screen.
void startup();
// Back to the start directory and the text mode.
void shutdown();
