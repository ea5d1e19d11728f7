// Small games built from parts for the tests: the tables and volumes of a
// version 2 or 3 game holding the resources given, of every kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/agigame.h"

enum gamesection { LOGIC, PICTURE, VIEW, SOUND };

struct gamepart {
    gamesection kind;
    int number;
    unsigned volume;
    std::vector<uint8_t> data;
    bool packed = false;  // version 3: stored LZW-packed
};

struct craftedgame {
    gameversion version = gameversion::v2;
    std::vector<gamepart> parts;    // appended to their volumes in this order
    std::string prefix = "KQ4";     // a version 3 game's file names: KQ4DIR, KQ4VOL.n
    bool lowercase = false;         // every file name in small letters
    // The order of the four tables in a version 3 table file.
    std::array<gamesection, 4> order{LOGIC, PICTURE, VIEW, SOUND};
};

// The table file of the kind (LOGDIR ... SNDDIR, or the version 3 one) and
// volume n's name, as the game writes them.
std::string tablename(const craftedgame& game, gamesection kind = SOUND);
std::string volumename(const craftedgame& game, unsigned n);

// Writes the game into dir. Each table has an entry up to its highest
// number, FF FF FF where no part is; each resource gets the header of its
// version (a version 3 picture its volume byte with bit 7).
void writegame(const craftedgame& game, const std::string& dir);

// A table entry: the volume in the high nibble, then a 20-bit offset.
std::array<uint8_t, 3> tableentry(unsigned volume, uint32_t offset);
