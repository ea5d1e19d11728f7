// Drawing the editor screen with the longest voice the format allows: 13104
// notes in voice 1, the cursor on its last note and the row scrolled there
// (as the Last note command leaves it), so every redraw of the row walks the
// whole list from its head. Also the row at the start of the voice and the
// highlight move that playback and the cursor keys use instead of a row.
#include <cstdint>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "editor/editor.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/song/scales.h"
#include "editor/screen/screen.h"
#include "editor/song/song.h"
#include "editor/shell/startup.h"
#include "editor/screen/voicerow.h"
#include "graphics/cels.h"

namespace {

constexpr int NOTES = 13104;

// A varied voice: beamed short notes, dotted and long ones, rests.
void longestvoice()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    datadir = BUILD_DIR;
    if (loadcels(BUILD_DIR "/cel1.dat") != CELS_LOADED)
        std::abort();
    static const uint16_t durations[] = {8, 8, 16, 32, 4, 4, 24, 48, 16, 64, 128, 300, 12};
    delsong();
    for (int k = 0; k < NOTES; k++) {
        const int id = k % 7 == 6 ? REST : k % 60;
        newnode(1, sndtyp{durations[k % 13], idtofr(id, 1), voltoatten(id == REST ? 0 : k % 6, 1)});
        ed.edit.curnote[0] = nullptr;
    }
    curvoice = 1;
}

void attheend()
{
    ed.edit.curnote[0] = ed.song.voiceend[0];
    ed.edit.curi[0] = ed.song.maxi[0];
    ed.edit.pos[0] = static_cast<uint16_t>(ed.song.maxi[0] - 12);
    changecurnote();
}

void BM_PutVoiceAtTheEnd(benchmark::State& state)
{
    longestvoice();
    attheend();
    for (auto _ : state)
        putvoice(1);
    state.SetItemsProcessed(state.iterations() * NOTES);
}
BENCHMARK(BM_PutVoiceAtTheEnd)->Unit(benchmark::kMicrosecond);

void BM_PutVoiceAtTheStart(benchmark::State& state)
{
    longestvoice();
    ed.edit.curnote[0] = ed.song.voicehead[0];
    ed.edit.curi[0] = 1;
    ed.edit.pos[0] = 1;
    for (auto _ : state)
        putvoice(1);
}
BENCHMARK(BM_PutVoiceAtTheStart)->Unit(benchmark::kMicrosecond);

void BM_DrawScreenAtTheEnd(benchmark::State& state)
{
    longestvoice();
    attheend();
    for (auto _ : state)
        drawscreen();
}
BENCHMARK(BM_DrawScreenAtTheEnd)->Unit(benchmark::kMicrosecond);

void BM_MoveHighlight(benchmark::State& state)
{
    longestvoice();
    attheend();
    for (auto _ : state) {
        putvoicenote(1, 0);
        putvoicenote(1, 1);
    }
}
BENCHMARK(BM_MoveHighlight)->Unit(benchmark::kMicrosecond);

}  // namespace
