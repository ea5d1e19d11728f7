// Every sound resource of an AGI game as a sound file of its own, read
// through the game library: version 2 (SNDDIR, VOL.n) and version 3
// (PREFIXDIR, PREFIXVOL.n, packed sounds unpacked).
#pragma once

#include <string>

// Writes OUTDIR/sound.NNN (NNN the resource number, three digits) for each
// sound of GAMEDIR; OUTDIR is created when missing. Entries that point at a
// missing volume or at no whole resource, or hold no AGI sound, are
// reported on stderr and skipped. Returns the tool's exit status: 0 when
// every entry was written, 1 when something was skipped or the game cannot
// be read.
int extract_game(const std::string& gamedir, const std::string& outdir, bool replace);
