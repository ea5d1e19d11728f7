// The help window: About, two pages of shortcuts and the Icons page.
#pragma once

// Shows the window over the editor screen and runs it until the close box,
// Enter or Esc; then redraws the editor screen and the pointer. It does not
// wait for the left button to be released.
void help();
