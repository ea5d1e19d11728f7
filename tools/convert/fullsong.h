// A song with all four voices, for the renderings that play the noise voice
// too: as the editor reads them, or as the games do.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/song/song.h"

struct fullsong {
    std::array<std::vector<sndtyp>, 4> voice; // voice 1 to 3, then the noise voice
};

// The file's bytes; false with the system's reason in why.
bool readbytes(const std::string& path, std::vector<uint8_t>& file, std::string& why);

// Reads an AGI sound file into the editor's song and copies its four voices
// into song. False, with a short reason in why, for a file that cannot be
// read or is not an AGI sound file: what the editor opens is read.
bool loadsong(const std::string& path, fullsong& song, std::string& why);

// Reads the song as the games do: each voice from its offset up to its end
// mark FF FF, whatever lies after it or where the other voices start; a
// voice that runs past the end of the file ends there, as in the editor.
// False for a file that cannot be read or is no AGI sound file.
bool loadgamesong(const std::string& path, fullsong& song, std::string& why);
