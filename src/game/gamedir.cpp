#include "game/gamedir.h"

std::vector<int> soundsof(const std::string& gamedir)
{
    const std::optional<agigame> game = findgame(gamedir);
    if (!game)
        return {};
    const std::optional<soundtable> table = readtable(*game);
    return table ? gamesounds(*table) : std::vector<int>{};
}

soundread readsoundof(const gamesoundref& sound, std::vector<uint8_t>& out)
{
    const std::optional<agigame> game = findgame(sound.gamedir);
    if (!game)
        return soundread::noentry;
    const std::optional<soundtable> table = readtable(*game);
    if (!table)
        return soundread::noentry;
    return readgamesound(*game, *table, sound.number, out);
}
