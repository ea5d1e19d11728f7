// The editor end to end in a test: a fresh machine with a song in memory,
// the program's own start-up, and its main loop driven by a script.
#pragma once

#include <string>
#include <vector>

#include "editor/song/song.h"
#include "testfiles.h"

using voices = std::vector<std::vector<sndtyp>>;

// A fresh machine (with or without the FM card) and the song in memory,
// then the program's own start-up: icons, chip test, mouse, first screen.
void boot(const voices& song, bool fm = true);
// Runs the main loop on the script: true when the program ended, false
// when it waits for more input after the last line (the person stops
// there). Either way every line must have been taken.
bool run(const std::string& script);
// The song as the writer saves it.
bytes savedbytes();
// The bytes a song of these voices is saved as (the song in memory becomes it).
bytes songbytes(const voices& song);
