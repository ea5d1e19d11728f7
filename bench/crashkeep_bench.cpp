// The copy of the song a crash would write, made again after a change: the
// largest song a file holds (13,104 notes, the limit of its 16-bit offsets)
// with unsaved changes, serialised and handed to the crash handler's slot.
// This runs at the end of every pass of the main loop that changed the
// notes, so it is what a keystroke costs on top of its own work. Against it:
// a pass that changed nothing, which only compares.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "editor/editor.h"
#include "editor/shell/rescue.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/mode13.h"

namespace {

constexpr int NOTES = 13104;

void setup()
{
    delsong();
    for (int k = 0; k < NOTES; k++) {
        const int voice = 1 + k % 3;
        newnode(voice, sndtyp{static_cast<uint16_t>(1 + k % 128), idtofr(k % 61, voice), voltoatten(k % 6, voice)});
        ed.edit.curnote[voice - 1] = nullptr;
    }
    setsongfile("/tmp/largest.snd");
    ed.file.saved = FALSE;
}

void BM_KeepAfterAChange(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        histclear();  // the notes have changed, as far as the copy can tell
        state.ResumeTiming();
        keepforcrash();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (16 + 5 * NOTES));
}
BENCHMARK(BM_KeepAfterAChange);

void BM_KeepWithoutAChange(benchmark::State& state)
{
    setup();
    keepforcrash();
    for (auto _ : state)
        keepforcrash();
}
BENCHMARK(BM_KeepWithoutAChange);

}  // namespace
