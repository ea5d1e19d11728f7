#include "convert/playrender.h"

#include <utility>

#include "sound/sb.h"

namespace {

// The machine's sound as the recording takes it, at the time of a clock
// that moves only when told. Without an FM card the status port reads as
// the open bus; the accesses are recorded all the same, as the headless
// machine logs them.
class renderports : public soundports {
public:
    renderports(soundrecording& to, bool fmcard) : sound(to), card(fmcard) {}
    void write(uint16_t port, uint8_t value) override { sound.portwrite(ms, port, value); }
    uint8_t read(uint16_t port) override
    {
        const uint8_t status = sound.portread(ms, port);
        return card ? status : 0xFF;
    }
    void speakeron(unsigned hz) override { sound.speakeron(ms, hz); }
    void speakeroff() override { sound.speakeroff(ms); }
    void delay(unsigned wait) override { ms += wait; }
    void at(uint64_t t) { ms = t; }

private:
    soundrecording& sound;
    const bool card;
    uint64_t ms = 0;
};

}  // namespace

soundrecording editorsound(song tune, const sounddevice& device, unsigned played, unsigned rate)
{
    soundrecording sound(rate);
    renderports machine(sound, device.needsfm);
    if (AdlibExists(machine))
        FMReset(machine);
    soundout out(machine);
    player p(std::move(tune), device, played, out);
    p.fromstart();
    for (uint64_t n = 1;; n++) {
        p.pass();
        machine.delay(static_cast<unsigned>(passstart(device, n) - passstart(device, n - 1)));
        if (!p.passed())
            break;
    }
    p.finish();
    return sound;
}

uint64_t playasgames(const song& tune, unsigned played, soundports& ports, const std::function<void(uint64_t)>& at,
                     playview* view)
{
    soundout out(ports);
    player p(tune, devices[DEVICE_TONECHIP], played, out, view);
    p.fromstart();
    const uint64_t end = p.length();
    for (uint64_t n = 0;; n++) {
        at(n);
        p.pass();
        if (n == end)
            break;
        p.passed();
    }
    // The song's end silences all four channels: a note may have named a
    // channel whose own voice ended before.
    for (int ch = 0; ch < 4; ch++)
        chipsilence(out, ch);
    return end;
}

soundrecording gamesound(const song& tune, unsigned played, unsigned rate)
{
    soundrecording sound(rate);
    renderports chip(sound, false);
    playasgames(tune, played, chip, [&](uint64_t n) { chip.at(passstart(devices[DEVICE_TONECHIP], n)); });
    return sound;
}
