#include "convert/vgm.h"

#include <algorithm>
#include <utility>

#include "convert/playrender.h"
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

// The stream's commands as the tone chip's bytes come, each after the wait
// from the one before.
class vgmports : public soundports {
public:
    explicit vgmports(bool editortick) : editortick(editortick) {}
    // The sample where a tick starts: 16 ms is 705.6 samples, so each is
    // counted from the start and the fractions never add up.
    uint64_t sample(uint64_t tick) const { return editortick ? tick * 7056 / 10 : tick * VGM_TICK; }
    void at(uint64_t t) { tick = t; }
    void write(uint16_t, uint8_t value) override
    {
        wait(commands, sample(tick) - sample(written));
        written = tick;
        commands.insert(commands.end(), {0x50, value});
    }
    uint8_t read(uint16_t) override { return 0xFF; }
    void speakeron(unsigned) override {}
    void speakeroff() override {}
    void delay(unsigned) override {}
    // The commands up to the end, then the end of the stream.
    std::vector<uint8_t> finish(uint64_t end)
    {
        wait(commands, sample(end) - sample(written));
        commands.push_back(0x66);
        return std::move(commands);
    }

private:
    const bool editortick;
    uint64_t tick = 0;
    uint64_t written = 0;  // the tick of the last command
    std::vector<uint8_t> commands = std::vector<uint8_t>(HEADER, 0);
};

}  // namespace

std::vector<uint8_t> song_to_vgm(const song& tune, unsigned played, bool editortick)
{
    vgmports chip(editortick);
    const uint64_t end = playasgames(tune, played, chip, [&](uint64_t n) { chip.at(n); });
    std::vector<uint8_t> vgm = chip.finish(end);
    std::copy_n("Vgm ", 4, vgm.begin());
    put32(vgm, 0x04, static_cast<uint32_t>(vgm.size() - 4));
    put32(vgm, 0x08, VGM_VERSION);
    put32(vgm, 0x0C, TONE_CLOCK);
    put32(vgm, 0x18, static_cast<uint32_t>(std::min<uint64_t>(chip.sample(end), UINT32_MAX)));
    vgm[0x28] = NOISE_FEEDBACK & 0xFF;
    vgm[0x29] = NOISE_FEEDBACK >> 8;
    vgm[0x2A] = NOISE_WIDTH;
    vgm[0x2B] = SN_FLAGS;
    put32(vgm, 0x34, HEADER - 0x34);
    return vgm;
}
