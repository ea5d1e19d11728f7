// 16-bit mono PCM WAV files, written through libsndfile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be created or written.
bool write_wav(const std::string& path, const std::vector<int16_t>& samples, unsigned rate);
