// The keyboard commands: the key read in this pass of the main loop (ch and
// ch1) turned into its command.
#pragma once

// An extended key by its scan code, else a digit, else a character key
// without regard to case. Keys without a command, and commands whose
// condition is false, do nothing.
void keycommand();
