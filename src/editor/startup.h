// Start-up and shutdown of the program.
#pragma once

extern char finish;      // the quit command ran: the main loop ends after this pass
extern char strtdir[80]; // the directory the program was started in
