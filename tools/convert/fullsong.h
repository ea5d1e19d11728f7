// A song with all four voices, for the renderings that play the noise voice
// too: the three tone voices as the editor reads them and the noise voice
// read on its own (the editor skips it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/song/song.h"

struct fullsong {
    std::array<std::vector<sndtyp>, 4> voice; // voice 1 to 3, then the noise voice
};

// Reads an AGI sound file: voices 1 to 3 into the editor's voice lists (and
// copies of them into song), the noise voice into song only. False, with a
// short reason in why, for a file that cannot be read, is not an AGI sound
// file, or holds less than its header promises.
bool loadsong(const std::string& path, fullsong& song, std::string& why);

// The noise voice of the file's bytes: the records from the fourth offset
// up to the FF FF that ends them. False when the file ends first.
bool readnoise(const std::vector<uint8_t>& file, std::vector<sndtyp>& notes);
