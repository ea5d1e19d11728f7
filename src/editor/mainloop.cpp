#include "editor/mainloop.h"

#include "editor/startup.h"
#include "graphics/cels.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

char ch = 0;
char ch1 = 0;
char prevbut = 0;
char voic = 0;
char indx = 0;

// The quit command. Nothing can change the song yet, so there is never
// anything to save first.
static void quit()
{
    finish = TRUE;
}

static void clickquit()
{
    putprev(px, py);
    putcel(ExitPushed, 2, 10);
    drawcur(px, py);
    waitrelease();
    quit();
}

void mainloop()
{
    while (!finish) {
        ch = 0;
        ch1 = 0;
        if (plat_key_waiting()) {
            ch = static_cast<char>(plat_key_read());
            if (ch == 0)
                ch1 = static_cast<char>(plat_key_read());
        }
        putcur();
        if (left && clicked(x, y, 2, 10, 24, 20))
            clickquit();
        if (ch == 27) {
            plat_delay(100);
            quit();
        }
    }
}
