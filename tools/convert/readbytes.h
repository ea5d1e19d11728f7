// A file the converter reads whole: a song or a MIDI file, or a game's
// sound named GAMEDIR/sound.NNN (a real file of that name is itself).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file's bytes, or the game's sound; false with the reason in why.
bool readbytes(const std::string& path, std::vector<uint8_t>& file, std::string& why);
