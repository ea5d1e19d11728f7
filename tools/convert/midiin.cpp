#include "convert/midiin.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <smf.h>

#include "convert/midiout.h"
#include "convert/smflog.h"
#include "platform/machine/tonechip.h"

namespace {

constexpr int DRUMS = 9;          // channel 10
constexpr int MOST_NOTES = 13104; // what 16-bit voice offsets can hold

struct smfdelete {
    void operator()(smf_t* s) const { smf_delete(s); }
};

struct event {
    long long tick;
    uint8_t status, data1, data2;
};

// What a voice sends to the chip over a stretch of time.
struct output {
    bool sounding = false;
    uint16_t pitch = 0;  // divisor, or the noise control
    int atten = 15;
    bool operator!=(const output& o) const
    {
        return sounding != o.sounding || pitch != o.pitch || atten != o.atten;
    }
};

struct stretch {
    long long start;
    output out;
};

// A channel's controllers and held notes while its events are played.
struct channelstate {
    std::map<int, int> held;  // key: velocity
    int bend = 0;             // -8192 to 8191
    double range = 2;         // bend range in semitones
    int rpn = 0x3FFF;         // the registered parameter that data entry sets
    int volume = 127;
};

void apply(channelstate& c, const event& e)
{
    const int kind = e.status & 0xF0;
    if (kind == 0x90 && e.data2 > 0) {
        c.held[e.data1] = e.data2;
    } else if (kind == 0x80 || kind == 0x90) {
        c.held.erase(e.data1);
    } else if (kind == 0xE0) {
        c.bend = (e.data1 | e.data2 << 7) - 8192;
    } else if (kind == 0xB0) {
        switch (e.data1) {
        case 7: c.volume = e.data2; break;
        case 101: c.rpn = (c.rpn & 0x7F) | e.data2 << 7; break;
        case 100: c.rpn = (c.rpn & 0x3F80) | e.data2; break;
        case 6:
            if (c.rpn == 0)
                c.range = e.data2 + std::fmod(c.range, 1.0);
            break;
        case 38:
            if (c.rpn == 0)
                c.range = std::floor(c.range) + e.data2 / 100.0;
            break;
        case 121: c.bend = 0; c.volume = 127; c.rpn = 0x3FFF; break;
        case 120:
        case 123: c.held.clear(); break;
        }
    }
}

output now(const channelstate& c, bool noise, int* folded)
{
    output o;
    if (c.held.empty())
        return o;
    const auto top = std::prev(c.held.end());
    o.sounding = true;
    o.atten = midi_attenuation(top->second, c.volume);
    if (noise) {
        o.pitch = drum_to_noise(top->first);
    } else {
        bool moved = false;
        o.pitch = pitch_to_divisor(top->first + c.range * c.bend / 8192.0, &moved);
        *folded += moved;
    }
    return o;
}

// The stretches of one channel's events: a new one where the output
// changes or the note on top is struck again.
std::vector<stretch> stretches(const std::vector<event>& events, bool noise, int* folded)
{
    std::vector<stretch> out;
    channelstate c;
    output last;
    for (size_t k = 0; k < events.size();) {
        const long long tick = events[k].tick;
        std::vector<int> struck;
        for (; k < events.size() && events[k].tick == tick; k++) {
            apply(c, events[k]);
            if ((events[k].status & 0xF0) == 0x90 && events[k].data2 > 0)
                struck.push_back(events[k].data1);
        }
        int moved = 0;
        const output o = now(c, noise, &moved);
        const bool again = o.sounding && std::count(struck.begin(), struck.end(), std::prev(c.held.end())->first);
        if (out.empty() ? o.sounding : (o != last || again)) {
            out.push_back({tick, o});
            *folded += moved;
        }
        last = o;
    }
    return out;
}

// The notes of a voice (0 to 3) from its stretches; a rest before the
// first, none after the last.
std::vector<sndtyp> notes(const std::vector<stretch>& s, int voice)
{
    std::vector<sndtyp> out;
    const bool noise = voice == 3;
    auto add = [&](long long ticks, const output& o) {
        uint16_t freq;
        if (noise)
            freq = static_cast<uint16_t>((0xE0 | o.pitch) << 8);
        else
            freq = static_cast<uint16_t>((0x80 | voice << 5 | (o.pitch & 0x0F)) << 8 | o.pitch >> 4);
        const uint8_t volume = static_cast<uint8_t>(0x90 | voice << 5 | (o.sounding ? o.atten : 15));
        // A long stretch takes several notes; a duration of FF FF would
        // read as the voice's end mark.
        for (; ticks > 0; ticks -= 0xFFFE)
            out.push_back({static_cast<uint16_t>(std::min<long long>(ticks, 0xFFFE)), freq, volume});
    };
    if (!s.empty() && s[0].start > 0)
        add(s[0].start, output());
    for (size_t k = 0; k + 1 < s.size(); k++)
        add(s[k + 1].start - s[k].start, s[k].out);
    return out;
}

uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// Every chunk as long as its header says, and as many tracks as the file
// promises (libsmf reads a cut track as ended).
bool whole(const std::vector<uint8_t>& file)
{
    if (file.size() < 14)
        return false;
    const int promised = file[10] << 8 | file[11];
    int tracks = 0;
    size_t at = 0;
    while (at + 8 <= file.size()) {
        const uint64_t next = at + 8 + uint64_t(be32(file, at + 4));
        if (next > file.size())
            return false;
        tracks += std::memcmp(&file[at], "MTrk", 4) == 0;
        at = size_t(next);
    }
    return tracks >= promised;
}

}  // namespace

int midi_attenuation(int velocity, int volume)
{
    if (velocity <= 0 || volume <= 0)
        return 15;
    const double db = -20 * std::log10(velocity / 127.0) - 20 * std::log10(volume / 127.0);
    return std::clamp(static_cast<int>(std::lround(db)), 0, 15);
}

uint16_t pitch_to_divisor(double semitones, bool* folded)
{
    double hz = 440 * std::pow(2.0, (semitones - 69) / 12);
    *folded = false;
    for (;;) {
        const long d = std::lround(TONE_CLOCK / (32 * hz));
        if (d > 1023)
            hz *= 2;
        else if (d < 1)
            hz /= 2;
        else
            return static_cast<uint16_t>(d);
        *folded = true;
    }
}

uint8_t drum_to_noise(int key)
{
    uint8_t best = 0;
    for (uint8_t control = 1; control < 8; control++)
        if (std::abs(noise_to_drum(control) - key) < std::abs(noise_to_drum(best) - key))
            best = control;
    return best;
}

bool read_midi(const std::string& path, const midiread& how, fullsong& song, int* folded, std::string& why)
{
    quiet_libsmf();
    std::vector<uint8_t> file;
    if (!readbytes(path, file, why))
        return false;
    if (file.size() < 4 || std::memcmp(file.data(), "MThd", 4) != 0) {
        why = "not a MIDI file";
        return false;
    }
    if (!whole(file)) {
        why = "a truncated MIDI file";
        return false;
    }
    // The header's type and timing are read here: libsmf refuses type 2 and
    // SMPTE timing too, but loses the memory of the file it had begun.
    if ((file[8] << 8 | file[9]) == 2) {
        why = "a MIDI file of type 2 (separate patterns); types 0 and 1 are read";
        return false;
    }
    if (file[12] & 0x80) {
        why = "a MIDI file timed in SMPTE frames; only files timed in beats are read";
        return false;
    }
    std::unique_ptr<smf_t, smfdelete> smf(smf_load_from_memory(file.data(), static_cast<int>(file.size())));
    if (!smf || smf->ppqn <= 0) {
        why = "a damaged or truncated MIDI file";
        return false;
    }
    std::vector<event> channel[16];
    int struck[16] = {};
    while (smf_event_t* e = smf_get_next_event(smf.get())) {
        if (smf_event_is_metadata(e) || smf_event_is_system_realtime(e) || smf_event_is_system_common(e) ||
            e->midi_buffer_length < 2)
            continue;
        const uint8_t* m = e->midi_buffer;
        // Halves round up, also when the seconds come a hair short of one.
        const long long tick = static_cast<long long>(std::floor(e->time_seconds * how.tickhz + 0.5 + 1e-9));
        const int ch = m[0] & 0x0F;
        channel[ch].push_back({tick, m[0], m[1], uint8_t(e->midi_buffer_length > 2 ? m[2] : 0)});
        struck[ch] += (m[0] & 0xF0) == 0x90 && e->midi_buffer_length > 2 && m[2] > 0;
    }
    std::vector<int> tones = how.channels;
    if (tones.empty()) {
        for (int ch = 0; ch < 16; ch++)
            if (ch != DRUMS && struck[ch] > 0)
                tones.push_back(ch);
        std::stable_sort(tones.begin(), tones.end(), [&](int a, int b) { return struck[a] > struck[b]; });
        tones.resize(std::min<size_t>(tones.size(), 3));
        std::sort(tones.begin(), tones.end());
    }
    int total = 0;
    for (int ch : tones)
        total += struck[ch];
    if (how.noise)
        total += struck[DRUMS];
    if (total == 0) {
        why = how.channels.empty() ? "no notes" : "no notes on the chosen channels";
        return false;
    }
    *folded = 0;
    for (int v = 0; v < 4; v++)
        song.voice[v].clear();
    for (size_t v = 0; v < tones.size(); v++)
        song.voice[v] = notes(stretches(channel[tones[v]], false, folded), int(v));
    if (how.noise)
        song.voice[3] = notes(stretches(channel[DRUMS], true, folded), 3);
    size_t count = 0;
    for (const auto& v : song.voice)
        count += v.size();
    if (count > MOST_NOTES) {
        why = "makes " + std::to_string(count) + " notes; an AGI sound file holds at most " +
              std::to_string(MOST_NOTES);
        return false;
    }
    return true;
}

bool snd_bytes(const fullsong& song, std::vector<uint8_t>& out)
{
    out.assign(8, 0);
    for (int v = 0; v < 4; v++) {
        if (out.size() > 0xFFFF)
            return false;
        out[2 * v] = static_cast<uint8_t>(out.size());
        out[2 * v + 1] = static_cast<uint8_t>(out.size() >> 8);
        for (const sndtyp& n : song.voice[v])
            out.insert(out.end(), {uint8_t(n.duration), uint8_t(n.duration >> 8), uint8_t(n.freq),
                                   uint8_t(n.freq >> 8), n.volume});
        out.insert(out.end(), {0xFF, 0xFF});
    }
    return true;
}
