// A Standard MIDI File read into its channel events and its tempo map.
// The reader is bounded by the file: one pass over the bytes, every length
// checked against what is left, at most one event per two bytes. Types 0
// and 1 are read, timed in beats or in SMPTE frames; tempo and other meta
// events may stand in any track. A chunk longer than the file is read to
// the end of the file, a cut event at the end of a track ends the track,
// bytes after a track's end mark are skipped, and chunks of other kinds
// are passed over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A channel message: status 0x80 to 0xEF and its one or two data bytes.
struct smfevent {
    uint64_t pulse;  // from the start of the song
    uint32_t track;  // 0 for the first track chunk
    uint8_t status, data1, data2;
};

struct smftempo {
    uint64_t pulse;
    uint32_t us;  // microseconds per quarter note
};

struct smfsong {
    int format = 0;
    int ppqn = 0;                   // pulses per quarter note; 0 when timed in SMPTE frames
    double smpte_pulses_per_s = 0;  // frames a second times pulses a frame
    std::vector<smfevent> events;   // track after track, each in time order
    std::vector<smftempo> tempos;   // as found, track after track
    std::vector<uint64_t> trackend; // each track's end mark, or its last event
};

// False, with a short reason in why, for bytes that are no MIDI file, a
// header that is cut, of type 2 or with a division of no pulses.
bool parse_smf(const std::vector<uint8_t>& file, smfsong& song, std::string& why);

// Seconds from the start of the song at a pulse, through the song's tempo
// map (120 a minute until the first tempo event).
class tempomap {
public:
    explicit tempomap(const smfsong& song);
    double seconds(uint64_t pulse) const;

private:
    struct change {
        uint64_t pulse;
        double at;              // seconds at that pulse
        double seconds_per_pulse;
    };
    std::vector<change> changes_;  // the first at pulse 0
};
