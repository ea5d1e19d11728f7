#include "editor/noteedit.h"

char curvoice = 1;
uint16_t curdur = 32;
char dotted = 0;
char inpt = 0;
int tid = 0;
int tvol = 0;
int t1 = 0;
int ts = 0;
int temp = 0;
