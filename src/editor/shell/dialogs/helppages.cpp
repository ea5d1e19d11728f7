/*
 * Holds the help window's words as constant tables, apart from the code that draws them. The two
 * plain pages give each line its own place and colour, while the shortcut pages are bare strings
 * placed by their index through shortcutrow.
 */
#include "editor/shell/dialogs/helppages.h"

// Row 0 is at y = 78 and row 12, the last, at 78 + 84 = 162, inside the text panel that ends at
// 172.
int shortcutrow(int row)
{
    return 78 + 7 * row;
}

// The drawing calls pass the count 5 as a plain number, so a longer or shorter table needs those
// calls changed too.
const helpline aboutpage[5] = {
    {124, 78, 1, "Vexitune"},
    {135, 85, 0, "Version 1.0"},
    {73, 116, 0, "This program was made for editing"},
    {73, 123, 0, "sound files used by Sierra On-Line's"},
    {73, 130, 0, "Adventure Game Interpeter."},
};

const helpline iconspage[5] = {
    {73, 78, 0, "For information on an icon, just"},
    {73, 85, 0, "move the cursor over it."},
    {73, 99, 0, "If no information appears on the"},
    {73, 106, 0, "bottom of the screen, the icon is "},
    {73, 113, 0, "not available for use."},
};

// A string left out would still compile: the last entry would be null and be handed to writexy.
const char* const shortcuts1[SHORTCUTROWS] = {
    "F1 - This help menu",
    "F2 - Save file",
    "F3 - Open file",
    "F5 - Tag voice 1 as a played voice",
    "F6 - Tag voice 2 as a played voice",
    "F7 - Tag voice 3 as a played voice",
    "Enter - Play from the beginning",
    "Space - Play from the current note",
    "Space (while playing) - Stop",
    "Insert - Insert a rest ",
    "Delete - Delete a note",
    "'C' - Duplicate a note",
    "'S' - Change a note to a rest",
};

const char* const shortcuts2button[SHORTCUTROWS] = {
    "'[' - Decrease the octave of a note",
    "']' - Increase the octave of a note",
    "'*' - Enable/disable a dotted note",
    "'-' - Multiply the duration by 2",
    "'+' - Divide the duration by 2",
    "Alt+'X' - Cut a number of notes",
    "Alt+'C' - Copy a number of notes",
    "Alt+'V' - Paste a number of notes",
    "Alt+'B' - Delete a number of notes",
    "Up/Down - Change current voice",
    "Left/Right - Prev/next note",
    "Home/End - Jump to beginning/end",
    "Esc - Quit",
};

// Differs from shortcuts2button in the '*' row and the four Alt rows. The other rows are the same
// text twice, so a change to one of them belongs in both tables.
const char* const shortcuts2key[SHORTCUTROWS] = {
    "'[' - Decrease the octave of a note",
    "']' - Increase the octave of a note",
    "'*' - Dot/un-dot note",
    "'-' - Multiply the duration by 2",
    "'+' - Divide the duration by 2",
    "Alt+'X' - Cut several notes",
    "Alt+'C' - Copy several notes",
    "Alt+'V' - Paste several notes",
    "Alt+'B' - Delete several notes",
    "Up/Down - Change current voice",
    "Left/Right - Prev/next note",
    "Home/End - Jump to beginning/end",
    "Esc - Quit",
};
