/*
 * Converts between sound numbers and sound.NNN names, and tells whether a path means a sound
 * inside a game.
 */
#include "game/soundpath.h"

#include <cctype>
#include <cstdio>
#include <strings.h>
#include <sys/stat.h>

#include "game/agigame.h"

int soundnumber(const std::string& name)
{
    if (name.size() != 9 || strncasecmp(name.c_str(), "sound.", 6) != 0)
        return -1;
    int number = 0;
    for (size_t k = 6; k < 9; k++) {
        if (!std::isdigit(static_cast<unsigned char>(name[k])))
            return -1;
        number = number * 10 + (name[k] - '0');
    }
    // Three digits reach 999, so the range is tested here.
    return number < GAMESOUNDS ? number : -1;
}

std::string soundname(int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "sound.%03d", number);
    return name;
}

std::optional<gamesoundref> gamesoundat(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    // A bare name means the current directory, and /sound.007 keeps the root as its directory.
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int number = soundnumber(slash == std::string::npos ? path : path.substr(slash + 1));
    struct stat st;
    // lstat makes even a dangling link count as a file; findgame, which lists a directory, runs
    // last.
    if (number < 0 || lstat(path.c_str(), &st) == 0 || !findgame(dir))
        return std::nullopt;
    return gamesoundref{dir, number};
}
