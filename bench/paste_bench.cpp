// The largest paste a person can ask for: 1,000 notes 255 times into an
// empty voice. Only whole copies that keep the voice's 16-bit index in range
// go in, 65 of them (65,000 notes). Measured as Ok leaves it: the notes
// inserted and the whole screen redrawn with the row at the current note,
// past all of them. Also the copy of a 1,000-note range, and the redraw and
// removal of the voice that the paste leaves.
#include <cstdint>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "editor/editor.h"
#include "editor/song/clipboard.h"
#include "editor/shell/noteedit.h"
#include "editor/song/scales.h"
#include "editor/screen/screen.h"
#include "editor/song/song.h"
#include "editor/shell/startup.h"
#include "graphics/cels.h"

#include "clipsong.h"

namespace {

constexpr uint16_t CLIPNOTES = 1000;

// Voice 1 holds the 1,000 notes, copied to the clipboard; voice 2 is empty
// and current.
void setup()
{
    clipsong(CLIPNOTES);
}

void emptyvoice2()
{
    ed.edit.curnote[1] = ed.song.voicehead[1];
    while (ed.song.maxi[1] > 0)
        deletenode(2);
    ed.edit.curi[1] = 1;
    ed.edit.pos[1] = 1;
}

void BM_Paste1000Notes255Times(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        pasteclip(2, 255);
        drawscreen();
        state.PauseTiming();
        if (ed.song.maxi[1] != 65000)
            state.SkipWithError("the paste did not give 65,000 notes");
        emptyvoice2();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 65000);
}
BENCHMARK(BM_Paste1000Notes255Times)->Unit(benchmark::kMillisecond);

void BM_RedrawAfterTheLargestPaste(benchmark::State& state)
{
    setup();
    pasteclip(2, 255);
    for (auto _ : state)
        drawscreen();
    emptyvoice2();
}
BENCHMARK(BM_RedrawAfterTheLargestPaste)->Unit(benchmark::kMillisecond);

void BM_Copy1000Notes(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        copyrange(1, 1, CLIPNOTES);
        benchmark::DoNotOptimize(ed.clip.clipbrd.data());
    }
    state.SetItemsProcessed(state.iterations() * CLIPNOTES);
}
BENCHMARK(BM_Copy1000Notes)->Unit(benchmark::kMicrosecond);

// Cutting all 65,000 notes again, the largest range a voice can hold.
void BM_Delete65000Notes(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        pasteclip(2, 255);
        state.ResumeTiming();
        deleterange(2, 1, 65000);
    }
    state.SetItemsProcessed(state.iterations() * 65000);
}
BENCHMARK(BM_Delete65000Notes)->Unit(benchmark::kMillisecond);

}  // namespace
