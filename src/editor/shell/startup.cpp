#include "editor/shell/startup.h"

#include "editor/song/clipboard.h"
#include "editor/shell/mainloop.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/play/playstate.h"
#include "editor/shell/rescue.h"
#include "editor/screen/screen.h"
#include "editor/song/soundfile.h"
#include "graphics/cels.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"
#include "sound/sb.h"

char finish = FALSE;
std::string strtdir;

// Still in text mode here: the message goes straight to the console.
static void loadicons()
{
    switch (loadcels()) {
    case CELS_LOADED:
        return;
    case CELS_NOFILE:
        plat_console_line("Error opening cell data file.");
        break;
    case CELS_TOOLARGE:
        plat_console_line("Cell data file too large.");
        break;
    }
    plat_exit(1);
}

// A song named by the backend (the replay tool's option) is read as the Open
// command would read it, before the first screen: from its own directory,
// which becomes the current one, under its bare name.
static void loadstartupsong()
{
    std::string song = plat_startup_song();
    if (song.empty())
        return;
    std::string::size_type slash = song.rfind('/');
    if (slash != std::string::npos) {
        plat_chdir(slash == 0 ? "/" : song.substr(0, slash));
        song.erase(0, slash + 1);
    }
    if (readsong(song) != READ_OK) {
        restxt();
        plat_console_line("Cannot read " + song + " as an AGI sound file.");
        plat_exit(1);
    }
    changecurnote();
}

void startup()
{
    clearclip();
    loadicons();
    plat_catch_end_signals(rescuesong);
    strtdir = plat_getcwd();
    sbexist = static_cast<char>(AdlibExists());
    resetmsdrv();
    setxrange(0, 638);
    setyrange(0, 199);
    do
        msstatus(&px, &py, &left, &right, &middle);
    while (left);
    init13();
    tagged = 1;
    pcjrused = FALSE; // the tone chip is only ever chosen with the switch
    if (sbexist) {
        FMReset();
        sbused = TRUE;
        tagged = 7;
    }
    curvoice = 1;
    loadstartupsong();
    drawscreen();
    drawcur(px, py);
}

void shutdown()
{
    plat_chdir(strtdir);
    restxt();
}
