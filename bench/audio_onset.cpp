// Note onsets on the real SDL audio path. Plays voice 1 of a corpus song on
// the FM chip through the SDL backend with SDL's disk audio driver (the
// stream goes to a raw file, paced by the driver's own sleeps), then finds
// every note's onset in the written samples and compares it with the 16 ms
// pass grid. Also reports the playback's drift: its wall time against
// passes x 16 ms, and how late the pass ends of such a grid fall on the
// microsecond clock (a grid kept with the millisecond clock and delay).
//
//   audio_onset [SONG] [RAWFILE]
#include "editor/playback.h"
#include "editor/playstate.h"
#include "editor/scales.h"
#include "editor/song.h"
#include "editor/soundfile.h"
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backend.h"
#include "platform/soundmix.h"
#include "sound/sb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned RATE = 48000;
constexpr double PASS = RATE * 0.016; // samples per pass
constexpr int MATCH = RATE / 500;     // 2 ms compared per onset

struct onset {
    int id, vol;
    long pass; // 1-based pass in which the note starts
};

void reg(soundmix& mix, uint8_t r, uint8_t v)
{
    soundevent e;
    e.reg = r;
    e.value = v;
    mix.apply(e);
}

// What channel 0 sounds from its key-on on, rendered as the live chip does:
// the driver's reset, then playnote's four register writes 43 bus cycles
// apart. Sample 0 is the key-on's.
std::vector<int16_t> templatefor(int id, int vol)
{
    static const int sbfreq[12] = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};
    soundmix mix(RATE);
    for (int r = 0x01; r <= 0xF5; r++)
        reg(mix, uint8_t(r), 0);
    reg(mix, 0x01, 0x20);
    reg(mix, 0xBD, 0x20);
    const FMInstrument& d = defaultinstrument;
    const uint8_t ins[][2] = {{0x20, d.SoundCharacteristic[0]}, {0x23, d.SoundCharacteristic[1]},
                              {0x40, d.Level[0]}, {0x43, d.Level[1]}, {0x60, d.AttackDecay[0]},
                              {0x63, d.AttackDecay[1]}, {0x80, d.SustainRelease[0]},
                              {0x83, d.SustainRelease[1]}, {0xE0, d.WaveSelect[0]},
                              {0xE3, d.WaveSelect[1]}, {0xC0, d.Feedback}};
    for (auto& p : ins)
        reg(mix, p[0], p[1]);
    int f = sbfreq[id % 12];
    const uint8_t writes[][2] = {{0xB0, 0x00},
                                 {0xA0, uint8_t(f & 0xFF)},
                                 {0xB0, uint8_t(0x20 | (id / 12 + 3) << 2 | f >> 8)},
                                 {0x43, uint8_t(32 >> vol)}};
    std::vector<int16_t> out(RATE / 10 + MATCH);
    size_t done = 0, keyon = 0;
    for (int w = 0; w < 4; w++) {
        size_t at = RATE / 10 + size_t((7 + 43 * w) * 1e-6 * RATE);
        mix.render(out.data() + done, at - done);
        done = at;
        reg(mix, writes[w][0], writes[w][1]);
        if (w == 2)
            keyon = at;
    }
    mix.render(out.data() + done, out.size() - done);
    return std::vector<int16_t>(out.begin() + long(keyon), out.begin() + long(keyon) + MATCH);
}

// The start of t in s within half a period of guess, or -1 when nothing
// there looks like it. A note's sound is periodic from its onset (instant
// attack, no decay), so the lags a whole period away match as well: the
// search cannot see errors beyond half a period (1.1 to 4.3 ms for the
// notes of the corpus songs' first voices).
long find(const std::vector<int16_t>& s, const std::vector<int16_t>& t, long guess, long period)
{
    long from = std::max(0L, guess - period / 2), to = guess + period / 2;
    if (to + MATCH > long(s.size()))
        return -1;
    double energy = 0, best = 1e300;
    long at = -1;
    for (int16_t v : t)
        energy += double(v) * v;
    for (long lag = from; lag <= to; lag++) {
        double d = 0;
        for (int j = 0; j < MATCH && d < best; j++) {
            double e = double(s[size_t(lag + j)]) - t[size_t(j)];
            d += e * e;
        }
        if (d < best) {
            best = d;
            at = lag;
        }
    }
    return best < 0.2 * energy ? at : -1;
}

// Samples per period of note id on the chip.
long periodof(int id)
{
    static const int sbfreq[12] = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};
    double hz = sbfreq[id % 12] * 49716.0 / double(1 << (20 - (id / 12 + 3)));
    return std::lround(RATE / hz);
}

// Pass ends of the playback grid (plat_millis + plat_delay), late by how
// much against start + 16 ms x passes on the microsecond clock.
std::vector<double> gridlateness(int passes)
{
    std::vector<double> late;
    uint32_t start = plat_millis();
    for (int k = 1; k <= passes; k++) {
        uint32_t elapsed = plat_millis() - start;
        if (elapsed < uint32_t(k) * 16)
            plat_delay(uint32_t(k) * 16 - elapsed);
        late.push_back((double(sdl_micros()) - (start + 16.0 * k) * 1000.0) / 1000.0);
    }
    return late;
}

} // namespace

int main(int argc, char** argv)
{
    std::string song = argc > 1 ? argv[1] : CORPUS_DIR "/ocanada.snd002";
    std::string raw = argc > 2 ? argv[2] : BUILD_DIR "/audio_onset.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    plat_start(1, argv);
    if (sdl_audio_rate() != RATE) {
        std::fprintf(stderr, "audio_onset: no 48 kHz audio device\n");
        return 1;
    }
    if (readsong(song) != READ_OK) {
        std::fprintf(stderr, "audio_onset: cannot read %s\n", song.c_str());
        return 1;
    }
    std::vector<onset> notes;
    long passes = 1;
    for (nodeptr n = voicehead[0]; n; n = n->next) {
        int id = frtoid(n->data.freq), vol = attentovol(n->data.volume);
        if (id != REST && vol > 0)
            notes.push_back({id, vol, passes});
        passes += std::max<long>(n->data.duration, 1);
    }
    std::vector<double> late = gridlateness(200);
    sbused = 1;
    tagged = 1;
    FMReset();
    plat_delay(300);
    uint32_t t0 = plat_millis();
    playsong();
    uint32_t t1 = plat_millis();
    plat_delay(300);
    sdl_audio_stop();

    std::ifstream in(raw, std::ios::binary);
    std::vector<int16_t> s;
    for (int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);)
        s.push_back(v);
    long first = 0;
    while (first < long(s.size()) && std::abs(s[size_t(first)]) <= 2)
        first++;
    // Each onset is looked for on the grid from the first one, moved by the
    // error of the one before (the stream's pace drifts slowly).
    std::vector<double> x, y;
    long base = first - 2, drift = 0;
    int missed = 0;
    for (const onset& o : notes) {
        long grid = base + std::lround(double(o.pass - notes[0].pass) * PASS);
        long at = find(s, templatefor(o.id, o.vol), grid + drift, periodof(o.id));
        if (at < 0) {
            missed++;
            continue;
        }
        x.push_back(double(o.pass - 1) * 16.0);
        y.push_back(at * 1000.0 / RATE);
        drift = at - grid;
    }
    size_t n = x.size();
    if (n < 2) {
        std::fprintf(stderr, "audio_onset: found %zu onsets\n", n);
        return 1;
    }
    // Onsets against the grid: the grid's start fitted (median offset), and,
    // since the disk driver's sleeps pace the stream only roughly, also a
    // fitted rate.
    std::vector<double> off(n);
    for (size_t i = 0; i < n; i++)
        off[i] = y[i] - x[i];
    std::vector<double> sorted = off;
    std::nth_element(sorted.begin(), sorted.begin() + long(n / 2), sorted.end());
    double median0 = sorted[n / 2];
    double mx = 0, my = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < n; i++)
        mx += x[i] / double(n), my += y[i] / double(n);
    for (size_t i = 0; i < n; i++)
        sxx += (x[i] - mx) * (x[i] - mx), sxy += (x[i] - mx) * (y[i] - my);
    double slope = sxy / sxx, icept = my - slope * mx;
    std::vector<double> fixed(n), fitted(n);
    for (size_t i = 0; i < n; i++) {
        fixed[i] = std::fabs(off[i] - median0);
        fitted[i] = std::fabs(y[i] - (icept + slope * x[i]));
    }
    auto report = [](const char* what, std::vector<double> e) {
        std::sort(e.begin(), e.end());
        std::printf("%-34s median %.3f ms, 95th %.3f ms, worst %.3f ms\n", what, e[e.size() / 2],
                    e[e.size() * 95 / 100], e.back());
    };
    std::printf("song %s, voice 1: %zu onsets found, %d missed, %ld passes\n", song.c_str(), n,
                missed, passes);
    report("onset error, 16 ms grid:", fixed);
    report("onset error, fitted grid:", fitted);
    report("pass end after the grid (200 passes):", late);
    std::printf("stream pace of the disk driver: %.4f (rendered ms per wall ms)\n", slope);
    std::printf("playback wall time %u ms, passes x 16 ms = %ld ms, drift %+ld ms (%+.3f %%)\n",
                t1 - t0, passes * 16, long(t1 - t0) - passes * 16,
                100.0 * (double(t1 - t0) - passes * 16.0) / (passes * 16.0));
    std::remove(raw.c_str());
    plat_exit(0);
}
