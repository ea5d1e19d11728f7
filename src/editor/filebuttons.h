// The file buttons of the toolbar: New, Open, Save and Save As.
#pragma once

// Button but (0 New, 1 Open, 2 Save, 3 Save As) of the toolbar, with its
// press: the face pressed, the wait for the release, the command, the
// pointer moved, the wait for the release again.
void filebutton(char but);
