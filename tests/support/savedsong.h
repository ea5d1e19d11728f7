// The song as the writer saves it, read back from the bytes of the file.
#pragma once

#include <array>
#include <ostream>
#include <vector>

#include "editor/song/song.h"

// Writes the song to a scratch file and returns the records of the three
// tone voices parsed from its bytes. The file name, saved and the screen
// are left as they were.
std::array<std::vector<sndtyp>, 3> savedsong();

std::ostream& operator<<(std::ostream& out, const sndtyp& n);
