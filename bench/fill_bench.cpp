// Drawing cost of the two whole-screen operations: a full-screen filled box
// (the bulk of every redraw is such horizontal runs) and decoding the
// background picture.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "graphics/mode13.h"
#include "graphics/picture.h"
#include "platform/platform.h"

static void fullscreen_fillbox(benchmark::State& state)
{
    uint8_t c = 0;
    for (auto _ : state) {
        fillbox(0, 0, 319, 199, c, static_cast<uint8_t>(c + 1));
        c++;
        benchmark::DoNotOptimize(plat_framebuffer()[100 * SCREEN_W + 160]);
    }
    state.SetBytesProcessed(state.iterations() * SCREEN_W * SCREEN_H);
}
BENCHMARK(fullscreen_fillbox);

static void background_showpcx(benchmark::State& state)
{
    const char* path = BUILD_DIR "/bckpic.dat";
    if (std::FILE* f = std::fopen(path, "rb"))
        std::fclose(f);
    else {
        state.SkipWithError("bckpic.dat is not built (the assets target)");
        return;
    }
    for (auto _ : state) {
        showpcx(path);
        benchmark::DoNotOptimize(plat_framebuffer()[100 * SCREEN_W + 160]);
    }
    state.SetBytesProcessed(state.iterations() * SCREEN_W * SCREEN_H);
}
BENCHMARK(background_showpcx);
