#include "convert/tonechip.h"

#include <algorithm>
#include <gme/gme.h>

#include "editor/song/scales.h"

namespace {

// The VGM header used here (version 1.50) is 64 bytes; the commands follow.
constexpr size_t HEADER = 0x40;
// The noise generator of the TI SN76496 family in the PCjr and the Tandy:
// feedback taps and shift register width as VGM players know them.
constexpr uint16_t NOISE_FEEDBACK = 0x0006;
constexpr uint8_t NOISE_WIDTH = 16;

struct chipwrite {
    uint64_t tick;
    uint8_t byte;
};

void put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int k = 0; k < 4; k++)
        v[at + k] = static_cast<uint8_t>(x >> (8 * k));
}

uint32_t get32(const std::vector<uint8_t>& v, size_t at)
{
    return v[at] | v[at + 1] << 8 | v[at + 2] << 16 | uint32_t(v[at + 3]) << 24;
}

void wait(std::vector<uint8_t>& out, uint64_t samples)
{
    for (; samples > 0;) {
        const uint16_t n = static_cast<uint16_t>(std::min<uint64_t>(samples, 0xFFFF));
        out.insert(out.end(), {0x61, uint8_t(n & 0xFF), uint8_t(n >> 8)});
        samples -= n;
    }
}

}  // namespace

std::vector<uint8_t> song_to_vgm(const fullsong& song)
{
    std::vector<chipwrite> writes;
    uint64_t end = 0;
    for (int ch = 0; ch < 4; ch++) {
        const uint8_t latch = static_cast<uint8_t>(0x80 | ch << 5);
        uint64_t t = 0;
        for (const sndtyp& n : song.voice[ch]) {
            if (ch < 3) {
                const uint16_t d = tonedivisor(n.freq);
                writes.push_back({t, uint8_t(latch | (d & 0x0F))});
                writes.push_back({t, uint8_t(d >> 4 & 0x3F)});
            } else {
                // Bit 2 of the high byte: white noise (else periodic);
                // bits 1-0: the rate, 3 following voice 3's divisor.
                writes.push_back({t, uint8_t(0xE0 | (n.freq >> 8 & 0x07))});
            }
            writes.push_back({t, uint8_t(latch | 0x10 | (n.volume & 0x0F))});
            t += n.duration;
        }
        writes.push_back({t, uint8_t(latch | 0x1F)});
        end = std::max(end, t);
    }
    std::stable_sort(writes.begin(), writes.end(),
                     [](const chipwrite& a, const chipwrite& b) { return a.tick < b.tick; });

    std::vector<uint8_t> vgm(HEADER, 0);
    uint64_t now = 0;
    for (const chipwrite& w : writes) {
        wait(vgm, (w.tick - now) * VGM_TICK);
        now = w.tick;
        vgm.insert(vgm.end(), {0x50, w.byte});
    }
    wait(vgm, (end - now) * VGM_TICK);
    vgm.push_back(0x66);

    std::copy_n("Vgm ", 4, vgm.begin());
    put32(vgm, 0x04, static_cast<uint32_t>(vgm.size() - 4));
    put32(vgm, 0x08, 0x150);
    put32(vgm, 0x0C, TONE_CLOCK);
    put32(vgm, 0x18, static_cast<uint32_t>(std::min<uint64_t>(end * VGM_TICK, UINT32_MAX)));
    vgm[0x28] = NOISE_FEEDBACK & 0xFF;
    vgm[0x29] = NOISE_FEEDBACK >> 8;
    vgm[0x2A] = NOISE_WIDTH;
    put32(vgm, 0x34, HEADER - 0x34);
    return vgm;
}

bool render_vgm(const std::vector<uint8_t>& vgm, unsigned rate, std::vector<int16_t>& out,
                std::string& why)
{
    Music_Emu* emu = nullptr;
    gme_err_t err = gme_open_data(vgm.data(), static_cast<long>(vgm.size()), &emu, static_cast<int>(rate));
    // Leading and trailing silence belong to the song: no skipping.
    if (!err)
        gme_ignore_silence(emu, 1);
    if (!err)
        err = gme_start_track(emu, 0);
    const uint64_t frames = (uint64_t(get32(vgm, 0x18)) * rate + 44099) / 44100;
    out.clear();
    out.reserve(frames);
    short stereo[2 * 1024];
    while (!err && out.size() < frames) {
        const size_t n = std::min<uint64_t>(frames - out.size(), 1024);
        err = gme_play(emu, static_cast<int>(2 * n), stereo);
        for (size_t i = 0; !err && i < n; i++)
            out.push_back(static_cast<int16_t>((stereo[2 * i] + stereo[2 * i + 1]) / 2));
    }
    if (err)
        why = err;
    gme_delete(emu);
    return !err;
}
