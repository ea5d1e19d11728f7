// Undo and redo of the largest paste: 65,534 notes (a 32,767-note clipboard
// pasted twice) into an empty voice, the most a voice holds. Measured as
// Ctrl+Z and Ctrl+Y run them: the notes taken out or put back, the cursor
// placed, the row, the index bar and the panel redrawn. Also the paste with
// its step recorded against the paste alone, and the memory the step takes.
#include <cstdint>
#include <cstdlib>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "editor/editor.h"
#include "editor/screen/screen.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/startup.h"
#include "editor/shell/undo.h"
#include "editor/song/clipboard.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "graphics/cels.h"

#include "clipsong.h"

namespace {

constexpr uint16_t CLIPNOTES = 32767;
constexpr uint16_t PASTED = 2 * CLIPNOTES;

// Voice 1 holds the clipboard's notes, copied; voice 2 is empty and current,
// the screen drawn, no history.
void setup()
{
    clipsong(CLIPNOTES);
    histclear();
    for (int v = 0; v < 3; v++)
        ed.edit.pos[v] = 1;
    drawscreen();
}

// The paste as Ok makes it, with its step.
void recordedpaste()
{
    histbegin(2, ed.edit.curi[1], 0);
    pasteclip(2, 2);
    histend();
}

void BM_UndoLargestPaste(benchmark::State& state)
{
    setup();
    recordedpaste();
    for (auto _ : state) {
        undo();
        state.PauseTiming();
        if (ed.song.maxi[1] != 0)
            state.SkipWithError("the undo left notes");
        redo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * PASTED);
}
BENCHMARK(BM_UndoLargestPaste)->Unit(benchmark::kMillisecond);

void BM_RedoLargestPaste(benchmark::State& state)
{
    setup();
    recordedpaste();
    undo();
    for (auto _ : state) {
        redo();
        state.PauseTiming();
        if (ed.song.maxi[1] != PASTED)
            state.SkipWithError("the redo did not give the paste back");
        undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * PASTED);
}
BENCHMARK(BM_RedoLargestPaste)->Unit(benchmark::kMillisecond);

// The paste with and without its step: what recording costs.
void BM_PasteWithItsStep(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        recordedpaste();
        state.PauseTiming();
        setup();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * PASTED);
}
BENCHMARK(BM_PasteWithItsStep)->Unit(benchmark::kMillisecond);

void BM_PasteAlone(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        pasteclip(2, 2);
        state.PauseTiming();
        setup();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * PASTED);
}
BENCHMARK(BM_PasteAlone)->Unit(benchmark::kMillisecond);

// Memory: the step's bytes as the history counts them, the heap it took as
// the allocator counts it, and the heap the pasted notes themselves take.
void BM_MemoryOfTheStep(benchmark::State& state)
{
    double stepheap = 0, notesheap = 0;
    for (auto _ : state) {
        setup();
        // The step's start takes no records here: the paste removes none.
        histbegin(2, ed.edit.curi[1], 0);
        const size_t before = mallinfo2().uordblks;
        pasteclip(2, 2);
        const size_t pasted = mallinfo2().uordblks;
        histend();
        const size_t recorded = mallinfo2().uordblks;
        notesheap = static_cast<double>(pasted - before);
        stepheap = static_cast<double>(recorded - pasted);
    }
    state.counters["history_bytes"] = static_cast<double>(histbytes());
    state.counters["step_heap_bytes"] = stepheap;
    state.counters["notes_heap_bytes"] = notesheap;
}
BENCHMARK(BM_MemoryOfTheStep)->Iterations(1);

}  // namespace
