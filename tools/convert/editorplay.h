// The song in the editor's voice lists as the editor plays it: its start-up
// chip test and chip reset, then playsong with its 16 ms passes, run on the
// headless backend. Its event log rendered with EDITOR_TAIL_MS gives the
// samples vexitune-render makes of a replay that starts the editor with the
// song and presses Enter.
#pragma once

#include <string>
#include <vector>

// How long the rendering goes on after the last chip or speaker event, as
// vexitune-render does by default.
constexpr unsigned EDITOR_TAIL_MS = 500;

// fm: the FM chip plays the voices of the mask played (bit v - 1 for voice
// v); otherwise the PC speaker plays the one voice played (1 to 3). The
// event log of the playing.
std::vector<std::string> editorplay(bool fm, unsigned played);
