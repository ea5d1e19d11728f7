// A game's sounds asked for by the game's directory alone, as the editor's
// dialogs and its reader know a game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/agigame.h"
#include "game/soundpath.h"

// The numbers the table of the game in gamedir gives a place to, in order;
// none when gamedir holds no game or its table cannot be read.
std::vector<int> soundsof(const std::string& gamedir);

// The resource of the sound as readgamesound gives it; noentry when the
// directory holds no game or its table cannot be read.
soundread readsoundof(const gamesoundref& sound, std::vector<uint8_t>& out);
