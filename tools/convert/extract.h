// Every sound resource of an AGI version 2 game as a sound file of its own.
// The game's SNDDIR holds three bytes per resource number: the volume
// number in the top four bits and a 20-bit offset into VOL.n, where a
// 5-byte header (12 34, the volume number, the length) comes before the
// resource's bytes.
#pragma once

#include <string>

// Writes OUTDIR/sound.NNN (NNN the resource number, three digits) for each
// sound of GAMEDIR; OUTDIR is created when missing. Entries that point
// outside the volume files, have a wrong header or hold no AGI sound are
// reported on stderr and skipped. Returns the tool's exit status: 0 when
// every entry was written, 1 when something was skipped or the game cannot
// be read (an AGI version 3 game is refused).
int extract_game(const std::string& gamedir, const std::string& outdir, bool replace);
