// A file the converter reads whole: a song or a MIDI file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file's bytes; false with the system's reason in why.
bool readbytes(const std::string& path, std::vector<uint8_t>& file, std::string& why);
