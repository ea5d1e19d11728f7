// Loading and saving the longest song the format allows: 13104 notes over
// the three voices, a 65,536-byte file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "editor/editor.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"

namespace {

// Beside 16 fixed bytes a note takes 5 in the file, so 16 + 5 * 13104 = 65,536.
constexpr int NOTES = 13104;

// Kept at namespace scope because the exit handler takes no arguments and has to find the
// directory here.
std::string benchdir;

void removesong()
{
    std::remove((benchdir + "/longest.snd").c_str());
    // rmdir takes only an empty directory, so the song file has to go first.
    rmdir(benchdir.c_str());
}

// The longest song, written once into a private directory removed at exit.
const std::string& longestsong()
{
    // The initializer runs on the first call only; later calls just return the path and leave the
    // editor's song as it is.
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        benchdir = std::string(base && *base ? base : "/tmp") + "/vexitune-bench-XXXXXX";
        // mkdtemp replaces the X's in place, so benchdir holds the real name from here on.
        if (!mkdtemp(benchdir.data()))
            std::abort();
        std::atexit(removesong);
        delsong();
        for (int k = 0; k < NOTES; k++) {
            const int voice = 1 + k % 3;
            ed.edit.curnote[voice - 1] = nullptr;
            // The remainders stay below the channel bits: k = 4 gives voice 2, duration 5, tone
            // word 0xA004 and volume byte 0xB4.
            newnode(voice, sndtyp{static_cast<uint16_t>(1 + k % 128),
                                  static_cast<uint16_t>(0x8000 + 0x2000 * (voice - 1) + k % 900),
                                  static_cast<uint8_t>(0x90 + 0x20 * (voice - 1) + k % 16)});
        }
        const std::string file = benchdir + "/longest.snd";
        if (writesong(file) != WRITE_OK)
            std::abort();
        return file;
    }();
    return path;
}

void BM_LoadLongestSong(benchmark::State& state)
{
    const std::string path = longestsong();
    for (auto _ : state) {
        if (readsong(path) != READ_OK)
            state.SkipWithError("the song did not load");
        benchmark::DoNotOptimize(ed.song.voicehead[2]);
    }
    state.SetItemsProcessed(state.iterations() * NOTES);
    state.SetBytesProcessed(state.iterations() * (16 + 5 * NOTES));
}
BENCHMARK(BM_LoadLongestSong)->Unit(benchmark::kMicrosecond);

void BM_SaveLongestSong(benchmark::State& state)
{
    const std::string path = longestsong();
    // Reads the notes back first, since the file may have been written by an earlier benchmark and
    // the editor's song changed since.
    if (readsong(path) != READ_OK)
        state.SkipWithError("the song did not load");
    for (auto _ : state) {
        if (writesong(path) != WRITE_OK)
            state.SkipWithError("the song was not written");
    }
    state.SetItemsProcessed(state.iterations() * NOTES);
    state.SetBytesProcessed(state.iterations() * (16 + 5 * NOTES));
}
BENCHMARK(BM_SaveLongestSong)->Unit(benchmark::kMicrosecond);

}  // namespace
