#include "editor/shell/startup.h"

#include "editor/editor.h"
#include "editor/song/clipboard.h"
#include "editor/shell/dialogs/opendialog.h"
#include "editor/shell/mainloop.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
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

// The program's own data first (an installed program's, or the build's
// beside the executable), so that a stray cel1.dat where it is started
// changes nothing; the start directory only for a program that has none
// of its own (the DOS layout, the replay tool's run directory). Without
// cel1.dat anywhere the start directory stays, and its absence is what is
// reported.
static std::string finddatadir()
{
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
    case CELS_LOADED: {
        const celdesc& art = celptr[PlayNote - 1];
        plat_appicon(cels + art.offset, art.wid, art.hig);
        return;
    }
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
// cannot be used shows its box over the empty song. GAMEDIR/sound.NNN is
// the game's sound when no file of that name is there. The program moves to
// the song's directory, where the Open and Save As dialogs then begin; the
// song's file is kept as a full path, so a save writes it back where it was
// wherever the chooser goes.
static void loadstartupsong()
{
    const std::string song = plat_startup_song();
    if (song.empty())
        return;
    const std::string path = song[0] == '/' ? song : inside(ed.program.strtdir, song);
    const size_t slash = path.rfind('/');
    plat_chdir(slash == 0 ? "/" : path.substr(0, slash));
    readchosen(path);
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
    ed.device.sbexist = static_cast<char>(AdlibExists(machineports()));
    resetmsdrv();
    setxrange(0, 638);
    setyrange(0, 199);
    do
        msstatus(&px, &py, &left, &right, &middle);
    while (left);
    init13();
    ed.device.tagged = 1;
    ed.device.playdevice = &devices[DEVICE_SPEAKER]; // the tone chip is only ever chosen with the switch
    if (ed.device.sbexist) {
        FMReset(machineports());
        ed.device.playdevice = &devices[DEVICE_FM];
        ed.device.tagged = 7;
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
