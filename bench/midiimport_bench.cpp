// The MIDI import of a large file: N notes in chords of 25 (struck together,
// each chord a quarter note, its pitches two semitones apart and none
// shared with the chord before), in two tracks with running status. The
// three voices keep the top, the bottom and one line between: 3 notes of
// each chord, 12,000 records for 100,000 notes. Read, arranged and written
// into a song: the time should grow with the file, not its square.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "convert/midiin.h"

namespace {

constexpr int CHORD = 25;

void number(std::vector<uint8_t>& out, uint32_t n)
{
    if (n >= 0x80)
        out.push_back(uint8_t(0x80 | n >> 7));
    out.push_back(uint8_t(n & 0x7F));
}

// A track chunk of the chords' notes on one channel: those of even index
// in track 0, odd in track 1.
std::vector<uint8_t> track(int notes, int half)
{
    std::vector<uint8_t> body;
    uint8_t running = 0;
    auto event = [&](uint32_t delta, uint8_t status, uint8_t key, uint8_t velocity) {
        number(body, delta);
        if (status != running)
            body.push_back(status);
        running = status;
        body.insert(body.end(), {key, velocity});
    };
    const int chords = notes / CHORD;
    for (int c = 0; c < chords; c++) {
        const int base = 30 + c % 2;
        for (int j = half; j < CHORD; j += 2)
            event(0, 0x90, uint8_t(base + 2 * j), uint8_t(40 + j * 3));
        bool first = true;
        for (int j = half; j < CHORD; j += 2) {
            event(first ? 96 : 0, 0x90, uint8_t(base + 2 * j), 0);
            first = false;
        }
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out = {'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(body.size() >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::string writepiece(int notes)
{
    const char* base = std::getenv("TMPDIR");
    std::string path = std::string(base && *base ? base : "/tmp") + "/vexitune-bench-" + std::to_string(getpid()) +
                       "-" + std::to_string(notes) + ".mid";
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96};
    for (int half = 0; half < 2; half++) {
        const std::vector<uint8_t> t = track(notes, half);
        file.insert(file.end(), t.begin(), t.end());
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0)
        std::abort();
    return path;
}

void ImportMidi(benchmark::State& state)
{
    const std::string path = writepiece(int(state.range(0)));
    size_t records = 0;
    for (auto _ : state) {
        song tune;
        midireport report;
        std::string why;
        if (!read_midi(path, midiread(), tune, report, why))
            state.SkipWithError(why.c_str());
        records = tune.voice[0].size() + tune.voice[1].size() + tune.voice[2].size();
        benchmark::DoNotOptimize(records);
    }
    std::remove(path.c_str());
    state.counters["records"] = double(records);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ImportMidi)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
