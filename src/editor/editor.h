// The editor's own state as one value: the song's file and history, its
// notes, the clipboard, the editing of the current voice, what the screen
// shows of it, the sound device and the run of the program. Every part of the editor may read it.
// A fresh editor{} is the state at start. The names the code reads the edit
// state and the program by (noteedit.h, mainloop.h, startup.h) are
// references to these members.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/play/devices.h"
#include "editor/song/clipnotes.h"
#include "editor/song/histsteps.h"
#include "editor/song/songnotes.h"
#include "graphics/mode13.h"

struct songfile {
    std::string fname;     // the name of the song's file, as the FILE field shows it; empty when there is none
    std::string songpath;  // the song's file as an absolute path; empty when there is none
    // The number of the game's sound the song is (songpath is GAMEDIR/sound.NNN
    // and fname sound.NNN); -1 for a plain file, or none.
    int gamesound = -1;
    char saved = TRUE;     // TRUE while the song equals the file last read or written
    songhistory history;   // the changes to the notes since New or Open, for undo and redo
};

struct editstate {
    // Per voice, indexed by voice - 1.
    std::array<nodeptr, 3> curnote = {nullptr, nullptr, nullptr};  // the current note; null is the end position
    std::array<uint16_t, 3> curi = {1, 1, 1};  // 1-based index of the current position; maxi + 1 at the end
    std::array<uint16_t, 3> pos = {1, 1, 1};   // 1-based index of the first note shown in the row
    char curvoice = 1;        // 1 to 3
    uint16_t curdur = 32;     // ticks given to new notes; a quarter of a bar at start
    char dotted = 0;          // the current duration is dotted
    char inpt = 0;            // a first digit is pending (0: none)
    int tid = 0;              // the current note's id as shown in the panel
    int tvol = 0;             // the current note's volume level as shown
    int32_t t1 = 0;           // the number typed into a numeric field
    std::string ts;           // the text typed into the note-name field
    sndtyp temp = {0, 0, 0};  // the note being built before it joins a voice
};

struct viewstate {
    char prevbut = 0;  // id of the status text shown, 0 when the line is empty
};

// What the crash keep last copied: the copy is made again only when one of
// these has changed.
struct keptstate {
    uint32_t changes = 0;  // histchanges
    char saved = -1;       // no copy yet
    std::string path;      // songpath
};

struct devicestate {
    char sbexist = 0;                                         // an FM chip answered the chip test at start-up
    const sounddevice* playdevice = &devices[DEVICE_SPEAKER];  // the device in use, an entry of devices
    // A device that plays a set of voices: bit v-1 set when voice v plays; one
    // that plays one voice: its number. The tone chip plays the noise voice as well.
    unsigned char tagged = 1;
};

struct programstate {
    char finish = 0;      // the quit command ran: the main loop ends after this pass
    std::string strtdir;  // the directory the program was started in (a full path)
    std::string datadir;  // the directory the data files are read from
    char ch = 0;          // the character of this pass, 0 when none or extended
    char ch1 = 0;         // the scan code of an extended key of this pass
    keptstate kept;
};

struct editor {
    songfile file;
    songnotes song;
    clipnotes clip;
    editstate edit;
    viewstate view;
    devicestate device;
    programstate program;
};

extern editor ed;
