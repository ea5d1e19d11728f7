/*
 * Opens the game afresh from its directory on every call and keeps nothing, so an answer follows
 * the disk as it is then. The other functions go through opengame and turn its failure into their
 * own empty answer.
 */
#include "game/gamedir.h"

std::optional<openedgame> opengame(const std::string& gamedir)
{
    std::optional<agigame> game = findgame(gamedir);
    std::optional<soundtable> table = game ? readtable(*game) : std::nullopt;
    // Without a game the table is empty too.
    if (!table)
        return std::nullopt;
    return openedgame{std::move(*game), std::move(*table)};
}

std::vector<int> soundsof(const std::string& gamedir)
{
    const std::optional<openedgame> g = opengame(gamedir);
    return g ? gamesounds(g->table) : std::vector<int>{};
}

bool hassound(const gamesoundref& sound)
{
    const std::optional<openedgame> g = opengame(sound.gamedir);
    return g && g->table.place(sound.number);
}

soundread readsoundof(const gamesoundref& sound, std::vector<uint8_t>& out)
{
    const std::optional<openedgame> g = opengame(sound.gamedir);
    return g ? readgamesound(g->game, g->table, sound.number, out) : soundread::noentry;
}
