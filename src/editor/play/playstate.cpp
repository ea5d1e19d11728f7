#include "editor/play/playstate.h"

char sbexist = 0;
char sbused = 0;
char pcjrused = 0;
unsigned char tagged = 1;
