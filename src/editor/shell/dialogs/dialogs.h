// What the file dialogs and the unsaved-changes prompt share: the hover
// texts of the status line, the close mark, the directory field with its
// error box, and the boxes that report a file that cannot be used.
#pragma once

#include <string>
#include <vector>

// The hover text of a dialog: written once when the element under the
// pointer changes (shown holds the id of the text on the line, 0 for none,
// -1 when the line is not the dialog's yet);
// text null blanks the line.
void hint(int* shown, int id, const char* text);

// The close mark "x" in colour 4 at (x, y); its click rectangle is 5 x 5.
void closemark(int x, int y);
bool onclosemark(int x, int y);

// Blanks the directory field box from (x1, y1) to (x2, y2) and shows the
// current directory in it at (tx, ty) (the end of a long path).
void putdir(int x1, int y1, int x2, int y2, int tx, int ty);

// Edits the directory text at (tx, ty) and changes to the directory typed
// when it is an absolute path; any other text (Esc too) changes nothing.
// False when the change failed: the error box was shown and answered.
bool editdir(int tx, int ty);

// The box of a file that cannot be used: outline 25, inside 12, the name
// (without the directory of a path) centred on x = 160 in colour 0, the lines below it, "Press any key...";
// the box is widened when a line needs it. Waits for one key, then redraws
// the whole screen with the pointer.
void filebox(const std::string& name, const std::vector<std::string>& lines);
