// The games' LZW the other way: bytes packed so that lzwunpack gives them
// back, and the bit stream its codes are read from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Codes of any width into a little-endian bit stream, least significant bit
// first, as the unpacker reads them.
class lsbbits {
public:
    void put(unsigned code, unsigned width);
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

// The data packed: codes 9 bits wide at the start, one more bit once the
// unpacker's next free code has passed 2^width - 2, up to 11; a start-over
// (256) whenever the unpacker's table is full; 257 at the end.
std::vector<uint8_t> lzwpack(const std::vector<uint8_t>& data);
