/*
 * Puts MIDI files together from the inside out: midievent encodes one event, and midifile joins
 * events into tracks behind a header.
 */
#include "midibytes.h"

bytes midievent(uint32_t delta, bytes data)
{
    bytes out;
    // Groups of seven bits go out highest first, with bit 7 set on those before the last. Leading
    // zero groups are dropped: 200 becomes 81 48, and 0 the single byte 00.
    for (int shift = 21; shift > 0; shift -= 7)
        if (delta >> shift)
            out.push_back(uint8_t(0x80 | (delta >> shift & 0x7F)));
    out.push_back(uint8_t(delta & 0x7F));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

bytes midifile(int format, uint16_t division, const std::vector<std::vector<bytes>>& tracks)
{
    bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(format), 0, uint8_t(tracks.size()),
                 uint8_t(division >> 8), uint8_t(division)};
    for (const auto& events : tracks) {
        bytes body;
        for (const bytes& e : events)
            body.insert(body.end(), e.begin(), e.end());
        const bytes end = midievent(0, {0xFF, 0x2F, 0x00});
        body.insert(body.end(), end.begin(), end.end());
        // The length is taken after the end mark is added, because the chunk's length includes it.
        const uint32_t n = uint32_t(body.size());
        out.insert(out.end(), {'M', 'T', 'r', 'k', uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}
