/*
 * Turns the bytes of a sound file into four lists of notes and back. Both readers refuse bytes
 * that fail the same header test and then walk 5-byte records; they differ in where a tone voice
 * ends. The writer lays the voices out back to back, so the end mark of a tone voice stands 2
 * bytes before the next offset, which is the bound parse stops at.
 */
#include "editor/song/codec.h"

namespace {

// Checks no length: the callers make sure that both bytes exist.
uint16_t word(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

sndtyp record(const std::vector<uint8_t>& b, size_t at)
{
    return sndtyp{word(b, at), word(b, at + 2), b[at + 4]};
}

void putword(std::vector<uint8_t>& out, uint16_t w)
{
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>(w >> 8));
}

bool issoundfile(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= 16 && word(bytes, 0) == 8;
}

}  // namespace

std::optional<song> parse(const std::vector<uint8_t>& bytes)
{
    if (!issoundfile(bytes))
        return std::nullopt;
    song s;
    for (int v = 0; v < 3; v++) {
        // A voice of 3 notes at offset 8 has 25 as the next offset, so the bound is 23 and records
        // start at 8, 13 and 18.
        const uint16_t bound = static_cast<uint16_t>(word(bytes, 2 * v + 2) - 2);
        // A wide counter, so that a bound near 65535 cannot wrap it back.
        for (size_t at = word(bytes, 2 * v); at < bound && at + 5 <= bytes.size(); at += 5)
            s.voice[v].push_back(record(bytes, at));
    }
    // The size test comes before the end mark test, which reads two bytes unchecked.
    for (size_t at = word(bytes, 6); at <= 0xFFFF && at + 5 <= bytes.size() && word(bytes, at) != 0xFFFF; at += 5)
        s.voice[3].push_back(record(bytes, at));
    return s;
}

std::optional<song> parsegame(const std::vector<uint8_t>& bytes)
{
    if (!issoundfile(bytes))
        return std::nullopt;
    song s;
    for (int v = 0; v < 4; v++)
        for (size_t at = word(bytes, 2 * v); at + 5 <= bytes.size() && word(bytes, at) != 0xFFFF; at += 5)
            s.voice[v].push_back(record(bytes, at));
    return s;
}

std::vector<uint8_t> serialize(const song& s)
{
    long notes = 0;
    for (const std::vector<sndtyp>& v : s.voice)
        notes += static_cast<long>(v.size());
    std::vector<uint8_t> out;
    if (notes > MAXNOTES)
        return out;
    out.reserve(static_cast<size_t>(16 + 5 * notes));
    uint16_t offst = 8;
    putword(out, offst);
    for (int v = 0; v < 3; v++) {
        offst = static_cast<uint16_t>(offst + 5 * s.voice[v].size() + 2);
        putword(out, offst);
    }
    for (const std::vector<sndtyp>& v : s.voice) {
        for (const sndtyp& n : v) {
            putword(out, n.duration);
            putword(out, n.freq);
            out.push_back(n.volume);
        }
        putword(out, 0xFFFF);
    }
    return out;
}
