// A game's sound named GAMEDIR/sound.NNN, as the converter reads and
// writes it: the reasons it gives when the game says no.
#pragma once

#include <string>

#include "game/agigame.h"
#include "game/gamesave.h"

// Why sound number of the game could not be read, for the user: the
// number has no entry, or the entry points at a missing volume or at no
// whole resource.
std::string gamereadwhy(const agigame& game, const soundtable& table, int number, soundread got);

// Why a save into a game did not land, for the user; the game is as it was.
std::string gamesavewhy(soundsave got);
