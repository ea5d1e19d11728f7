// A game's sound named as a file: GAMEDIR/sound.NNN is sound NNN of the
// game in GAMEDIR, wherever a song file can be named.
#pragma once

#include <optional>
#include <string>

struct gamesoundref {
    std::string gamedir;
    int number;
};

// The number a name sound.NNN gives (three digits, 000 to 255; "sound" in
// any case); -1 for any other name.
int soundnumber(const std::string& name);

// "sound.NNN" for a number.
std::string soundname(int number);

// The game's sound path names: its directory holds a game and its last part
// is sound.NNN. A file of that name in the game's directory is a file, and
// is itself: then, and for every other path, none.
std::optional<gamesoundref> gamesoundat(const std::string& path);
