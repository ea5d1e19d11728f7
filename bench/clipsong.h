// The song the clipboard benchmarks start from: voice 1 holds NOTES notes of
// every id, volume and a range of lengths, copied to the clipboard; voice 2
// is empty and current. The icons are read once, for the redraws measured.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "editor/editor.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/startup.h"
#include "editor/song/clipboard.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "graphics/cels.h"

inline void clipsong(int notes)
{
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        datadir = BUILD_DIR;
        if (loadcels(BUILD_DIR "/cel1.dat") != CELS_LOADED)
            std::abort();
    }
    delsong();
    for (int k = 0; k < notes; k++) {
        newnode(1, sndtyp{static_cast<uint16_t>(1 + k % 128), idtofr(k % 61, 1), voltoatten(k % 6, 1)});
        ed.edit.curnote[0] = nullptr;
    }
    copyrange(1, 1, static_cast<uint16_t>(notes));
    curvoice = 2;
}
