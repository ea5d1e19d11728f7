#include "convert/midiout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "convert/outfile.h"
#include "convert/playrender.h"
#include "platform/machine/tonechip.h"
#include "editor/song/scales.h"

namespace {

constexpr int DRUMS = 9;            // channel 10
constexpr int SQUARE_LEAD = 80;     // General MIDI program "Lead 1 (square)"

// A track's events as they are written: each after the time since the one
// before, as a variable-length number.
class trackbytes {
public:
    void add(long long pulse, std::initializer_list<uint8_t> event)
    {
        long long delta = pulse - last_;
        last_ = pulse;
        // A delta holds 28 bits: a longer wait is cut by empty text events.
        for (; delta > LONGEST_DELTA; delta -= LONGEST_DELTA) {
            number(LONGEST_DELTA);
            bytes_.insert(bytes_.end(), {0xFF, 0x01, 0x00});
        }
        number(uint32_t(delta));
        bytes_.insert(bytes_.end(), event);
    }
    // The chunk, closed by the end mark at the pulse.
    void chunk(long long end, std::vector<uint8_t>& out)
    {
        add(end, {0xFF, 0x2F, 0x00});
        const uint32_t n = uint32_t(bytes_.size());
        out.insert(out.end(), {'M', 'T', 'r', 'k', uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        out.insert(out.end(), bytes_.begin(), bytes_.end());
    }

private:
    static constexpr uint32_t LONGEST_DELTA = 0x0FFFFFFF;

    void number(uint32_t n)
    {
        uint8_t groups[4];
        int k = 0;
        groups[k++] = n & 0x7F;
        while (n >>= 7)
            groups[k++] = uint8_t(0x80 | (n & 0x7F));
        while (k)
            bytes_.push_back(groups[--k]);
    }

    std::vector<uint8_t> bytes_;
    long long last_ = 0;
};

// A rest: no tone (divisor 0) or a tone no MIDI note reaches.
bool sounds(const sndtyp& n, bool noise)
{
    if (noise)
        return true;
    const uint16_t d = tonedivisor(n.freq);
    return d != 0 && divisor_to_midi(d).note <= 127;
}

// Durations of 0 last one tick, as in the editor's playback.
int length(const sndtyp& n)
{
    return std::max<int>(n.duration, 1);
}

using timednote = std::pair<long long, sndtyp>;  // the tick it starts, the note

// The notes of every voice as the games play them, each with its tick.
class heard : public playview {
public:
    long long tick = 0;
    std::array<std::vector<timednote>, 4> notes;
    void sounded(int voice, const sndtyp& note) override { notes[voice].push_back({tick, note}); }
};

// A MIDI file is made of the notes alone: what the chip would get goes
// nowhere.
class nowhere : public soundports {
public:
    void write(uint16_t, uint8_t) override {}
    uint8_t read(uint16_t) override { return 0xFF; }
    void speakeron(unsigned) override {}
    void speakeroff() override {}
    void delay(unsigned) override {}
};

// One voice's notes on its channel.
void addvoice(trackbytes& track, const std::vector<timednote>& notes, int channel, bool noise)
{
    if (!noise)
        track.add(0, {uint8_t(0xC0 | channel), SQUARE_LEAD});
    int bend = 8192;
    for (const auto& [t, n] : notes) {
        if (sounds(n, noise)) {
            int key;
            if (noise) {
                key = noise_to_drum(static_cast<uint8_t>(n.freq >> 8 & 0x07));
            } else {
                const midipitch p = divisor_to_midi(tonedivisor(n.freq));
                key = p.note;
                if (p.bend != bend)
                    track.add(t, {uint8_t(0xE0 | channel), uint8_t(p.bend & 0x7F), uint8_t(p.bend >> 7)});
                bend = p.bend;
            }
            track.add(t, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(atten_to_velocity(n.volume & 0x0F))});
            track.add(t + length(n), {uint8_t(0x80 | channel), uint8_t(key), 0});
        }
    }
}

}  // namespace

midipitch divisor_to_midi(uint16_t divisor)
{
    const double hz = TONE_CLOCK / (32.0 * divisor);
    const double exact = 69 + 12 * std::log2(hz / 440);
    const int note = static_cast<int>(std::lround(exact));
    return {note, 8192 + static_cast<int>(std::lround((exact - note) * 4096))};
}

int noise_to_drum(uint8_t control)
{
    // White noise: high rate a closed hi-hat, then snare, bass drum; the
    // rate of voice 3 an electric snare. Periodic noise: toms, high to low.
    static const int white[4] = {42, 38, 36, 40};
    static const int periodic[4] = {50, 48, 45, 47};
    return (control & 0x04 ? white : periodic)[control & 0x03];
}

int atten_to_velocity(int atten)
{
    if (atten >= 15)
        return 1;
    // Velocity is heard about as its square: -2 dB per step is a factor of
    // 10^(-1/20) on the velocity.
    return std::max(1, static_cast<int>(std::lround(127 * std::pow(10.0, -atten / 20.0))));
}

bool write_midi(const song& tune, const miditime& time, const std::string& path, std::string& why)
{
    const int tracks = tune.voice[3].empty() ? 3 : 4;
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, uint8_t(tracks),
                                 uint8_t(time.ppqn >> 8), uint8_t(time.ppqn)};
    heard song;
    nowhere chip;
    // Every track ends with the song, also after a closing rest.
    const long long end = static_cast<long long>(
        playasgames(tune, 15, chip, [&](uint64_t tick) { song.tick = static_cast<long long>(tick); }, &song));
    for (int v = 0; v < tracks; v++) {
        trackbytes track;
        if (v == 0)
            track.add(0, {0xFF, 0x51, 0x03, uint8_t(time.tempo_us >> 16), uint8_t(time.tempo_us >> 8),
                          uint8_t(time.tempo_us)});
        addvoice(track, song.notes[v], v < 3 ? v : DRUMS, v == 3);
        track.chunk(end, file);
    }
    if (!writebytes(path, file)) {
        why = "cannot be written";
        return false;
    }
    return true;
}
