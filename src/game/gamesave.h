// Putting a sound into a game so that nothing the game had is ever at risk:
// the new resource is appended to the last volume and flushed to the disk,
// and only then is the table file replaced whole, by a new file renamed
// over it. No byte that was in a volume is written again, so a save cut
// short anywhere leaves the game as it was, old resources and all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class soundsave {
    done,       // the sound is in the game
    exists,     // without replacing: the number already has a sound; nothing changed
    toolong,    // the resource would pass 65,535 bytes; nothing changed
    notgame,    // the directory holds no game
    readonly,   // the user may not write the table, the volume or the directory; nothing changed
    novolumes,  // the volumes are missing; nothing changed
    full,       // sixteen volumes and the last has no room; nothing changed
    failed,     // writing failed; the game is as it was
};

// Writes data as sound number (0 to 255) of the game in gamedir. A version
// 3 game gets it stored as it is, and keeps every other table of its table
// file byte for byte. A number past the end of the table grows the table
// with FF FF FF entries. When the last volume would pass the 20-bit offset
// a new volume is started after it. With replace false a number that has a
// sound is left alone: the answer is exists.
//
// Saves of several programs into one game take turns: each holds an
// advisory lock on the table file and reads the table again under it, so
// no save undoes another.
soundsave savegamesound(const std::string& gamedir, int number, const std::vector<uint8_t>& data, bool replace);

// Called, when set, once the new resource is on the disk and before the
// table file is replaced: the tests stop a save there.
void setgamesavehook(void (*hook)());
