/*
 * Turns the bytes of a MIDI file into channel events, tempo changes and track ends, and then
 * pulses into seconds. parse_smf checks the header and walks the chunks, handing each MTrk to
 * readtrack, which takes its bytes through a trackreader that cannot pass the chunk's end. Damage
 * inside a track ends that track alone, and what was read before it stays in the song. A tempomap
 * is built from the finished song, because a tempo found in one track holds for all of them.
 */
#include "convert/smfread.h"

#include <algorithm>
#include <cstring>

namespace {

// Big-endian; the caller makes sure that four bytes from at exist.
uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The bytes of one track chunk, from at up to end.
class trackreader {
public:
    trackreader(const std::vector<uint8_t>& b, size_t at, size_t end) : b_(b), at_(at), end_(end) {}

    // A variable-length number of at most four bytes; false when it is cut
    // or longer.
    bool number(uint32_t& n)
    {
        n = 0;
        for (int k = 0; k < 4; k++) {
            if (at_ >= end_)
                return false;
            const uint8_t c = b_[at_++];
            // Seven bits a byte, the high part first: 81 48 gives 1 << 7 | 72, which is 200.
            n = n << 7 | (c & 0x7F);
            if (!(c & 0x80))
                return true;
        }
        return false;
    }
    bool byte(uint8_t& c)
    {
        if (at_ >= end_)
            return false;
        c = b_[at_++];
        return true;
    }
    // Skips n bytes; false when fewer are left.
    bool skip(uint32_t n)
    {
        // Compared with what is left instead of adding n to at_, so that a huge length cannot wrap
        // round.
        if (end_ - at_ < n)
            return false;
        at_ += n;
        return true;
    }
    // Gives back the byte just read.
    void unread() { at_--; }
    bool more() const { return at_ < end_; }
    size_t at() const { return at_; }

private:
    const std::vector<uint8_t>& b_;
    size_t at_, end_;
};

// The data bytes of a system message that is not sysex or meta (none of
// which belongs in a file, but some files hold them).
uint32_t systemlength(uint8_t status)
{
    switch (status) {
    case 0xF1:
    case 0xF3: return 1;
    case 0xF2: return 2;
    default: return 0;
    }
}

// Reads one track chunk's events into song.
void readtrack(const std::vector<uint8_t>& file, size_t at, size_t end, uint32_t track, smfsong& song)
{
    trackreader r(file, at, end);
    uint64_t pulse = 0;
    uint8_t running = 0;
    while (r.more()) {
        uint32_t delta;
        if (!r.number(delta))
            break;
        uint8_t status;
        if (!r.byte(status))
            break;
        if (status < 0x80) {
            // Running status: this byte is the first data byte.
            if (!running)
                break;
            status = running;
            r.unread();
        }
        pulse += delta;
        if (status == 0xFF) {
            uint8_t type;
            uint32_t length;
            if (!r.byte(type) || !r.number(length))
                break;
            const size_t data = r.at();
            if (!r.skip(length))
                break;
            if (type == 0x2F) {
                song.trackend.back() = pulse;
                return;
            }
            // skip has already found the payload inside the chunk, and the length test keeps the
            // three reads within it. 07 A1 20 gives 500000 us, 120 quarter notes a minute.
            const uint32_t us = length >= 3 ? uint32_t(file[data]) << 16 | file[data + 1] << 8 | file[data + 2] : 0;
            if (type == 0x51 && us > 0)
                song.tempos.push_back({pulse, us});
            running = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            uint32_t length;
            if (!r.number(length) || !r.skip(length))
                break;
            running = 0;
        } else if (status > 0xF0) {
            if (!r.skip(systemlength(status)))
                break;
            // F8 and above are real-time bytes, which leave running status as it is.
            if (status < 0xF8)
                running = 0;
        } else {
            // Program change (C0) and channel pressure (D0) have one data byte, the other messages
            // two: C5 & E0 is C0, 95 & E0 is 80.
            const bool two = (status & 0xE0) != 0xC0;
            uint8_t d1 = 0, d2 = 0;
            if (!r.byte(d1) || (two && !r.byte(d2)) || (d1 | d2) & 0x80)
                break;
            running = status;
            song.events.push_back({pulse, track, status, d1, d2});
        }
        // Moved on after each whole event, so a track that breaks off still has an end.
        song.trackend.back() = pulse;
    }
}

}  // namespace

bool parse_smf(const std::vector<uint8_t>& file, smfsong& song, std::string& why)
{
    song = smfsong();
    if (file.size() < 8 || std::memcmp(file.data(), "MThd", 4) != 0) {
        why = "not a MIDI file";
        return false;
    }
    const uint32_t headerlength = be32(file, 4);
    if (headerlength < 6 || file.size() < 14) {
        why = "a MIDI file whose header is cut short";
        return false;
    }
    song.format = file[8] << 8 | file[9];
    if (song.format == 2) {
        why = "a MIDI file of type 2 (separate patterns); types 0 and 1 are read";
        return false;
    }
    if (song.format > 2) {
        why = "a MIDI file of unknown type " + std::to_string(song.format);
        return false;
    }
    const uint8_t hi = file[12], lo = file[13];
    if (hi & 0x80) {
        // The high byte is the frame rate negated: E7 is -25, so 25 frames, and with 40 in the low
        // byte 1000 pulses a second. 29 stands for 30000/1001 frames.
        const int fps = -int(int8_t(hi));
        if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || lo == 0) {
            why = "a MIDI file with a bad SMPTE timing";
            return false;
        }
        song.smpte_pulses_per_s = (fps == 29 ? 30000.0 / 1001 : fps) * lo;
    } else {
        song.ppqn = hi << 8 | lo;
        if (song.ppqn == 0) {
            why = "a MIDI file of 0 pulses a quarter note";
            return false;
        }
    }
    // Held in 64 bits so that a chunk length near 4 GiB leads past the file's end and stops the
    // loop instead of wrapping to an earlier place.
    uint64_t at = 8 + uint64_t(headerlength);
    uint32_t track = 0;
    while (at + 8 <= file.size()) {
        const uint64_t start = at + 8, next = start + be32(file, size_t(at) + 4);
        if (std::memcmp(&file[size_t(at)], "MTrk", 4) == 0) {
            song.trackend.push_back(0);
            readtrack(file, size_t(start), size_t(std::min<uint64_t>(next, file.size())), track++, song);
        }
        at = next;
    }
    return true;
}

tempomap::tempomap(const smfsong& song)
{
    if (song.ppqn == 0) {
        changes_.push_back({0, 0, 1 / song.smpte_pulses_per_s});
        return;
    }
    std::vector<smftempo> tempos = song.tempos;
    // Stable, so that of two tempos at one pulse the one found later stays behind and wins below.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const smftempo& a, const smftempo& b) { return a.pulse < b.pulse; });
    changes_.push_back({0, 0, 500000e-6 / song.ppqn});
    for (const smftempo& t : tempos) {
        change& last = changes_.back();
        const double per = t.us * 1e-6 / song.ppqn;
        // A tempo at pulse 0 replaces the default. With 480 pulses a quarter, one at pulse 960 is
        // placed at 1.0 s, reached at the default tempo.
        if (t.pulse == last.pulse)
            last.seconds_per_pulse = per;  // the later of two at one pulse holds
        else
            changes_.push_back({t.pulse, last.at + double(t.pulse - last.pulse) * last.seconds_per_pulse, per});
    }
}

double tempomap::seconds(uint64_t pulse) const
{
    // Finds the first change after the pulse; one before it always exists, as the first stands at
    // pulse 0.
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), pulse,
                                        [](uint64_t p, const change& c) { return p < c.pulse; });
    const change& c = *std::prev(after);
    return c.at + double(pulse - c.pulse) * c.seconds_per_pulse;
}
