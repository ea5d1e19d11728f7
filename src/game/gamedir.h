// A game's sounds asked for by the game's directory alone, as the editor's
// dialogs and readers and the converter know a game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/agigame.h"
#include "game/soundpath.h"

// A game with its sound table as read now.
struct openedgame {
    agigame game;
    soundtable table;
};

// The game in gamedir and its table; none when gamedir holds no game or its
// table cannot be read.
std::optional<openedgame> opengame(const std::string& gamedir);

// The numbers the table of the game in gamedir gives a place to, in order;
// none when gamedir holds no game or its table cannot be read.
std::vector<int> soundsof(const std::string& gamedir);

// Whether the game has a sound of that number; false when the directory
// holds no game or its table cannot be read.
bool hassound(const gamesoundref& sound);

// The resource of the sound as readgamesound gives it; noentry when the
// directory holds no game or its table cannot be read.
soundread readsoundof(const gamesoundref& sound, std::vector<uint8_t>& out);
