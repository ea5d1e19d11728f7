// 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be written.
bool write_wav(const std::string& path, const std::vector<int16_t>& samples, unsigned rate);
