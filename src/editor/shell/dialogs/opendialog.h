// The Open File dialog and the reading of the chosen song.
#pragma once

#include <string>

// Lists the current directory (and the sounds of the game it holds), lets
// the user walk the tree and choose a file or a game's sound, and reads it.
// A song that cannot be read, or is no AGI sound, is reported in a box and
// the song stays as it was. Ends with the whole screen redrawn, the pointer
// shown and the left button up. The directory reached stays the current
// one, even when cancelled.
void load();

// The chosen file (a name in the current directory, or a path, which may
// name a game's sound) replaces the song, as readsong says; with gamesound,
// name is sound.NNN and the game's sound of the current directory is read
// whatever file sits beside it. A song that cannot be read, or is no AGI
// sound, is reported in a box over the screen and changes nothing. The
// caller redraws the screen.
void readchosen(const std::string& name, bool gamesound = false);
