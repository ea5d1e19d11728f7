// Start-up and shutdown of the program.
#pragma once

#include <string>

extern char finish;          // the quit command ran: the main loop ends after this pass
extern std::string strtdir;  // the directory the program was started in (a full path)
extern std::string datadir;  // the directory the data files are read from

// Everything up to the first pass of the main loop: the icons, the start
// directory, the chip test, the mouse, the graphics mode and the screen.
void startup();
// Back to the start directory and the text mode.
void shutdown();
