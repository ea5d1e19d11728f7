#include "convert/midiout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <smf.h>

#include "convert/smflog.h"
#include "platform/machine/tonechip.h"
#include "editor/song/scales.h"

namespace {

constexpr int DRUMS = 9;            // channel 10
constexpr int SQUARE_LEAD = 80;     // General MIDI program "Lead 1 (square)"

struct smfdelete {
    void operator()(smf_t* s) const { smf_delete(s); }
};

void add(smf_track_t* track, int pulses, int b1, int b2, int b3 = -1)
{
    smf_track_add_event_pulses(track, smf_event_new_from_bytes(b1, b2, b3), pulses);
}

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

// One voice's notes on its channel.
void addvoice(smf_track_t* track, const std::vector<sndtyp>& notes, int channel, bool noise)
{
    if (!noise)
        add(track, 0, 0xC0 | channel, SQUARE_LEAD);
    int t = 0, bend = 8192;
    for (const sndtyp& n : notes) {
        if (sounds(n, noise)) {
            int key;
            if (noise) {
                key = noise_to_drum(static_cast<uint8_t>(n.freq >> 8 & 0x07));
            } else {
                const midipitch p = divisor_to_midi(tonedivisor(n.freq));
                key = p.note;
                if (p.bend != bend)
                    add(track, t, 0xE0 | channel, p.bend & 0x7F, p.bend >> 7);
                bend = p.bend;
            }
            add(track, t, 0x90 | channel, key, atten_to_velocity(n.volume & 0x0F));
            add(track, t + length(n), 0x80 | channel, key, 0);
        }
        t += length(n);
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

bool write_midi(const fullsong& song, const miditime& time, const std::string& path, std::string& why)
{
    quiet_libsmf();
    std::unique_ptr<smf_t, smfdelete> smf(smf_new());
    if (!smf || smf_set_format(smf.get(), 1) || smf_set_ppqn(smf.get(), time.ppqn)) {
        why = "cannot make a MIDI file";
        return false;
    }
    const int tracks = song.voice[3].empty() ? 3 : 4;
    // Every track ends with the song, also after a closing rest.
    int end = 0;
    for (const std::vector<sndtyp>& notes : song.voice) {
        int t = 0;
        for (const sndtyp& n : notes)
            t += length(n);
        end = std::max(end, t);
    }
    for (int v = 0; v < tracks; v++) {
        smf_track_t* track = smf_track_new();
        smf_add_track(smf.get(), track);
        if (v == 0) {
            unsigned char tempo[6] = {0xFF, 0x51, 0x03, uint8_t(time.tempo_us >> 16), uint8_t(time.tempo_us >> 8),
                                      uint8_t(time.tempo_us)};
            smf_track_add_event_pulses(track, smf_event_new_from_pointer(tempo, sizeof tempo), 0);
        }
        addvoice(track, song.voice[v], v < 3 ? v : DRUMS, v == 3);
        if (smf_track_add_eot_pulses(track, end)) {
            why = "cannot make a MIDI file";
            return false;
        }
    }
    if (smf_save(smf.get(), path.c_str())) {
        why = "cannot be written";
        return false;
    }
    return true;
}
