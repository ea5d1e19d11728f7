/*
 * Defines the note editing state with its start values: voice 1, duration 32.
 */
#include "editor/noteedit.h"

char curvoice = 1;
uint16_t curdur = 32;
char dotted = 0;
char inpt = 0;
int tid = 0;
int tvol = 0;
int32_t t1 = 0;
std::string ts;
sndtyp temp = {0, 0, 0};
