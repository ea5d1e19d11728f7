/*
 * Writes a fixed 44-byte header and then the samples, each number low byte first whatever the
 * machine's own byte order.
 */
#include "platform/wavfile.h"

#include <cstdio>

static void put16(std::FILE* f, uint16_t v)
{
    std::fputc(v & 0xFF, f);
    std::fputc(v >> 8, f);
}

static void put32(std::FILE* f, uint32_t v)
{
    put16(f, uint16_t(v & 0xFFFF));
    put16(f, uint16_t(v >> 16));
}

bool write_wav(const std::string& path, const std::vector<int16_t>& samples, unsigned rate)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    uint32_t bytes = uint32_t(samples.size() * 2);
    std::fputs("RIFF", f);
    // Counts what follows this field: 36 more header bytes plus the data, so three samples give
    // 42.
    put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, rate);
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fputs("data", f);
    put32(f, bytes);
    for (int16_t s : samples)
        put16(f, uint16_t(s));
    // Read before fclose ends the stream; fclose can still fail while flushing, so both results
    // count.
    bool written = !std::ferror(f);
    return std::fclose(f) == 0 && written;
}
