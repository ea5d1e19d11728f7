// The sound of a song played by the editor's player, without the editor:
// as the editor plays it on the FM chip or the PC speaker, and as the games
// sounded it on the PCjr and Tandy tone chip (SN76489). The machine is an
// emulation of the converter's own, on a virtual clock.
#pragma once

#include <cstdint>
#include <functional>

#include "editor/play/devices.h"
#include "editor/play/player.h"
#include "editor/song/codec.h"
#include "platform/host/soundrecording.h"
#include "sound/soundports.h"

// How long a rendering of the editor's playing goes on after its last chip
// or speaker event, as vexitune-render does by default.
constexpr unsigned EDITOR_TAIL_MS = 500;

// The song as the editor plays it on device (the FM chip or the speaker),
// the voices of played (bit v - 1 for voice v) from the first note: its
// start-up chip test on the machine it starts on (with an FM card for the
// FM chip, without one for the speaker) and the chip's reset, then the
// playing in passes of 16 ms. Rendered with EDITOR_TAIL_MS, the samples
// vexitune-render makes of a replay that starts the editor with the song
// and presses Enter.
soundrecording editorsound(song tune, const sounddevice& device, unsigned played, unsigned rate);

// The song read as the games read it (parsegame), played as they did on
// the tone chip: every voice starts at once and each note sends its
// record's bytes to the chip as they are, whatever channel they name, then
// lasts its duration in ticks (0 lasts one). A voice that has ended
// silences its own channel, before the notes starting at that tick; the
// song's end, the tick the last voice played ends, silences all four. A
// voice not played (bit v - 1 of played for voice v, 15 all) sends
// nothing, and its channel stays shut whatever the others send: as the
// editor plays the voices tagged on the tone chip. at(n) is called before
// the bytes of tick n go to ports; view, when given, hears the notes.
// Returns the end.
uint64_t playasgames(const song& tune, unsigned played, soundports& ports, const std::function<void(uint64_t)>& at,
                     playview* view = nullptr);

// The same on the emulated tone chip, a tick lasting the games' 1/60 s;
// rendered with no tail, the samples vexitune-render makes of the editor
// playing the song on the tone chip from the moment it starts, until the
// longest voice ends.
soundrecording gamesound(const song& tune, unsigned played, unsigned rate);
