// Start-up and shutdown of the program.
#pragma once

#include <string>

extern char finish;          // the quit command ran: the main loop ends after this pass
extern std::string strtdir;  // the directory the program was started in (a full path)
