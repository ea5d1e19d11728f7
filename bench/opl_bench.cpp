// CPU cost of the sound emulation: one second of audio at 48 kHz from the
// emulated OPL2 with three voices sounding, from the speaker alone, and
// from the sleeping mixer. The counter audio_s_per_s is seconds of audio
// rendered per CPU second; its inverse is the CPU share of a live stream.
#include "platform/machine/soundmix.h"
#include "chipwrites.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr unsigned RATE = 48000;

// The driver's reset and the default instrument on channels 0 to 2 at full
// volume, then a chord keyed on.
void chord(soundmix& mix)
{
    resetregisters(mix);
    const uint8_t fnum[3] = {0x57, 0x41, 0x87};
    for (int c = 0; c < 3; c++) {
        loaddefault(mix, c);
        reg(mix, uint8_t(0x43 + c), 0x01);
        reg(mix, uint8_t(0xA0 + c), fnum[c]);
        reg(mix, uint8_t(0xB0 + c), 0x32);
    }
}

void second(benchmark::State& state, soundmix& mix)
{
    std::vector<int16_t> out(RATE / 100);
    for (auto _ : state)
        for (int i = 0; i < 100; i++) {
            mix.render(out.data(), out.size());
            benchmark::DoNotOptimize(out.data());
        }
    state.counters["audio_s_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void opl_three_voices(benchmark::State& state)
{
    soundmix mix(RATE);
    chord(mix);
    second(state, mix);
}
BENCHMARK(opl_three_voices)->Unit(benchmark::kMillisecond);

void speaker_tone(benchmark::State& state)
{
    soundmix mix(RATE);
    soundevent on;
    on.kind = soundevent::SPEAKER_ON;
    on.tone = square_for(116, RATE);
    mix.apply(on);
    second(state, mix);
}
BENCHMARK(speaker_tone)->Unit(benchmark::kMillisecond);

void idle_mixer(benchmark::State& state)
{
    soundmix mix(RATE);
    std::vector<int16_t> warm(RATE / 5);
    mix.render(warm.data(), warm.size());
    second(state, mix);
}
BENCHMARK(idle_mixer)->Unit(benchmark::kMillisecond);

} // namespace
