// The compression of the version 3 games' volumes: LZW as their
// interpreters unpack it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The length bytes packed in data; none when the codes end, break the
// table or run out before length bytes have come. Codes are read from a
// little-endian bit stream, least significant bit first, 9 bits wide at the
// start; 256 starts over, 257 ends the data. The first code free for the
// table is 257 at the start and 258 after a start-over (257 is then
// defined but can never be read). Before each new entry is stored, the
// width grows by one once the next free code has passed 2^width - 2, up to
// 11 bits.
std::optional<std::vector<uint8_t>> lzwunpack(const std::vector<uint8_t>& data, size_t length);
