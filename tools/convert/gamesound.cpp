/*
 * Turns the result codes of reading and saving a game's sound into phrases for the user. The read
 * reasons have no subject, as extract_game puts the sound's name and a colon before them.
 */
#include "convert/gamesound.h"

// Call it only after a failed read: ok would get the last text. The place is looked up anew, and
// must be tested before its volume and offset are used.
std::string gamereadwhy(const agigame& game, const soundtable& table, int number, soundread got)
{
    const std::optional<soundplace> at = table.place(number);
    if (got == soundread::noentry || !at)
        return "the game has no sound of that number";
    const std::string volume = game.volumename(int(at->volume));
    if (got == soundread::novolume)
        return "points into " + volume + ", which is missing or cannot be read";
    return "points at no whole resource at offset " + std::to_string(at->offset) + " of " + volume;
}

std::string gamesavewhy(soundsave got)
{
    // Codes that break out, and values not listed, share the closing sentence.
    switch (got) {
    case soundsave::done:
        break;
    case soundsave::exists:
        return "exists (--force replaces it)";
    case soundsave::toolong:
        return "too long for a game: a resource holds at most 65,535 bytes; the game is unchanged";
    case soundsave::notgame:
        return "its directory holds no AGI game";
    case soundsave::readonly:
        return "the game is read-only, or not yours to write; the game is unchanged";
    case soundsave::novolumes:
        return "the game's volumes are missing; the game is unchanged";
    case soundsave::full:
        return "the game's sixteen volumes are full; the game is unchanged";
    case soundsave::failed:
        break;
    }
    return "could not be written into the game; the game is as it was";
}
