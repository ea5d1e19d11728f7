#include "editor/shell/startup.h"

#include "editor/shell/editor.h"
#include "editor/song/clipboard.h"
#include "editor/shell/dialogs/opendialog.h"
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


static std::string inside(const std::string& dir, const std::string& name)
{
    return dir + (dir.size() > 1 ? "/" : "") + name;
}

// The start directory first, as it always was; then the places the platform
// knows (an installed program's own). Without cel1.dat anywhere the start
// directory stays, and its absence is what is reported.
static std::string finddatadir()
{
    if (plat_exists(inside(ed.program.strtdir, "cel1.dat")))
        return ed.program.strtdir;
    for (const std::string& dir : plat_datadirs())
        if (plat_exists(inside(dir, "cel1.dat")))
            return dir;
    return ed.program.strtdir;
}

// Still in text mode here: the message goes straight to the console.
static void loadicons()
{
    ed.program.datadir = finddatadir();
    switch (loadcels(inside(ed.program.datadir, "cel1.dat").c_str())) {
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

// A song named on the command line (or the replay tool's option) is read as
// the Open command reads a chosen file, over the first screen: a file that
// cannot be used shows its box over the empty song. The current directory
// stays the start directory, where the file chooser begins; the song's file
// is kept as a full path, so a save writes it back where it was wherever the
// chooser goes.
static void loadstartupsong()
{
    const std::string song = plat_startup_song();
    if (song.empty())
        return;
    readchosen(song[0] == '/' ? song : inside(ed.program.strtdir, song));
    pointeroff off;
    drawscreen();
}

void startup()
{
    clearclip();
    ed.program.strtdir = plat_getcwd();
    loadicons();
    plat_catch_end_signals(rescuesong);
    plat_catch_crash();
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
    ed.edit.curvoice = 1;
    drawscreen();
    drawcur(px, py);
    loadstartupsong();
}

void shutdown()
{
    plat_chdir(ed.program.strtdir);
    restxt();
}
