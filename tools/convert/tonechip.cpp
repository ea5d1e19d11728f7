#include "convert/tonechip.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "editor/play/chipgate.h"
#include "editor/play/playback.h"
#include "editor/play/sounding.h"
#include "platform/machine/tonechip.h"

namespace {

// The VGM header used here is 64 bytes, the commands right after it: a
// player takes the fields of version 1.51 past that as zero (no other chip).
constexpr size_t HEADER = 0x40;
// Version 1.51, the first with the SN76489 flags.
constexpr uint32_t VGM_VERSION = 0x151;
// The noise generator of the TI SN76496 family in the PCjr and the Tandy:
// white noise fed back from bits 0 and 1 of a 15-bit register.
constexpr uint16_t NOISE_FEEDBACK = 0x0003;
constexpr uint8_t NOISE_WIDTH = 15;
// SN76489 flags: bit 0, a tone divisor of 0 counts as 1024 (0x400).
constexpr uint8_t SN_FLAGS = 0x01;

void put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int k = 0; k < 4; k++)
        v[at + k] = static_cast<uint8_t>(x >> (8 * k));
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

std::vector<chipwrite> song_writes(const song& tune, unsigned played, uint64_t* end)
{
    struct timed {
        uint64_t tick;
        int order; // at one tick: the silences first, then voices 1 to 4
        uint8_t byte;
    };
    std::vector<timed> writes;
    *end = 0;
    for (int ch = 0; ch < 4; ch++) {
        const bool plays = played >> ch & 1;
        uint64_t t = 0;
        for (const sndtyp& n : tune.voice[ch]) {
            uint8_t bytes[3];
            const int count = chipbytes(n, bytes);
            for (int k = 0; k < count && plays; k++)
                writes.push_back({t, 1 + ch, bytes[k]});
            t += std::max<uint16_t>(n.duration, 1);
        }
        if (plays) {
            writes.push_back({t, 0, static_cast<uint8_t>(0x9F | ch << 5)});
            *end = std::max(*end, t);
        }
    }
    std::stable_sort(writes.begin(), writes.end(), [](const timed& a, const timed& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    // The channels of the voices not played stay shut, whatever the others send.
    chipgate gate;
    gate.mute(static_cast<uint8_t>(~played & 15));
    std::vector<chipwrite> out;
    for (timed& w : writes)
        if (gate.pass(w.byte))
            out.push_back({w.tick, w.byte});
    // The song's end silences all four channels: a note may have named a
    // channel whose own voice ended before.
    for (int ch = 0; ch < 4; ch++)
        out.push_back({*end, static_cast<uint8_t>(0x9F | ch << 5)});
    return out;
}

std::vector<uint8_t> song_to_vgm(const song& tune, unsigned played, bool editortick)
{
    // The sample where a tick starts: 16 ms is 705.6 samples, so each is
    // counted from the start and the fractions never add up.
    auto at = [&](uint64_t tick) { return editortick ? tick * 7056 / 10 : tick * VGM_TICK; };
    uint64_t end;
    const std::vector<chipwrite> writes = song_writes(tune, played, &end);
    std::vector<uint8_t> vgm(HEADER, 0);
    uint64_t now = 0;
    for (const chipwrite& w : writes) {
        wait(vgm, at(w.tick) - at(now));
        now = w.tick;
        vgm.insert(vgm.end(), {0x50, w.byte});
    }
    wait(vgm, at(end) - at(now));
    vgm.push_back(0x66);

    std::copy_n("Vgm ", 4, vgm.begin());
    put32(vgm, 0x04, static_cast<uint32_t>(vgm.size() - 4));
    put32(vgm, 0x08, VGM_VERSION);
    put32(vgm, 0x0C, TONE_CLOCK);
    put32(vgm, 0x18, static_cast<uint32_t>(std::min<uint64_t>(at(end), UINT32_MAX)));
    vgm[0x28] = NOISE_FEEDBACK & 0xFF;
    vgm[0x29] = NOISE_FEEDBACK >> 8;
    vgm[0x2A] = NOISE_WIDTH;
    vgm[0x2B] = SN_FLAGS;
    put32(vgm, 0x34, HEADER - 0x34);
    return vgm;
}

std::vector<std::string> tonechip_log(const song& tune, unsigned played)
{
    // The one renderer of logs plays both; the last writes, the silences,
    // come at the song's end.
    uint64_t end;
    const std::vector<chipwrite> writes = song_writes(tune, played, &end);
    std::vector<std::string> log;
    char line[48];
    for (const chipwrite& w : writes) {
        std::snprintf(line, sizeof line, "%llu port %03x %02x", static_cast<unsigned long long>(chippass_ms(w.tick)),
                      TONE_PORT, w.byte);
        log.push_back(line);
    }
    return log;
}
