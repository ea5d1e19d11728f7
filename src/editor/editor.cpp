/*
 * Defines the single editor value and the short names bound to its members. The names are
 * references and hold no copy: assigning curvoice changes ed.edit.curvoice, and a change made
 * through ed shows in them.
 */
#include "editor/editor.h"

#include "editor/shell/mainloop.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/startup.h"

editor ed;

char& curvoice = ed.edit.curvoice;
uint16_t& curdur = ed.edit.curdur;
char& dotted = ed.edit.dotted;
char& inpt = ed.edit.inpt;
int& tid = ed.edit.tid;
int& tvol = ed.edit.tvol;
int32_t& t1 = ed.edit.t1;
std::string& ts = ed.edit.ts;
sndtyp& temp = ed.edit.temp;

char& prevbut = ed.view.prevbut;

char& finish = ed.program.finish;
std::string& strtdir = ed.program.strtdir;
std::string& datadir = ed.program.datadir;
char& ch = ed.program.ch;
char& ch1 = ed.program.ch1;
