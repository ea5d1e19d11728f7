#include "editor/shell/mainloop.h"

#include "editor/shell/dialogs/asktosave.h"
#include "editor/editor.h"
#include "editor/shell/keys.h"
#include "editor/shell/regions.h"
#include "editor/shell/rescue.h"
#include "editor/song/soundfile.h"
#include "editor/shell/startup.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

pending quit()
{
    const asked a = asktosave();
    if (a.goon)
        ed.program.finish = TRUE;
    return a.typed;
}

// One pass: a key, the pointer, the click and the wheel, the current note,
// the status line, then the key's command. There is no pause between passes.
void mainloop()
{
    while (!ed.program.finish) {
        ed.program.ch = 0;
        ed.program.ch1 = 0;
        if (plat_key_waiting()) {
            ed.program.ch = static_cast<char>(plat_key_read());
            if (ed.program.ch == 0)
                ed.program.ch1 = static_cast<char>(plat_key_read());
        }
        putcur();
        if (left)
            clickregions();
        wheelrow();
        takecurnote();
        statusline();
        keycommand();
        keepforcrash();
        plat_songtitle(songname(), ed.file.saved);
    }
}
