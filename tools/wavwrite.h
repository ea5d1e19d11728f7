// 16-bit mono PCM WAV files, written through libsndfile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sndfile.h>

// False when the file cannot be created or written.
bool write_wav(const std::string& path, const std::vector<int16_t>& samples, unsigned rate);

// A new 16-bit mono PCM WAV file open for writing, or null; the caller
// writes its samples and closes it with sf_close.
SNDFILE* create_wav(const std::string& path, unsigned rate);
