/*
 * Fills a byte vector from a game's sound resource or from an ordinary file, the path deciding
 * which; on either way a failure returns false with its reason in why.
 */
#include "convert/readbytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "convert/gamesound.h"
#include "game/gamedir.h"

namespace {

bool readgame(const gamesoundref& ref, std::vector<uint8_t>& file, std::string& why)
{
    const std::optional<openedgame> g = opengame(ref.gamedir);
    if (!g) {
        why = "the game's sound table cannot be read";
        return false;
    }
    const soundread got = readgamesound(g->game, g->table, ref.number, file);
    if (got != soundread::ok) {
        why = gamereadwhy(g->game, g->table, ref.number, got);
        return false;
    }
    return true;
}

}  // namespace

bool readbytes(const std::string& path, std::vector<uint8_t>& file, std::string& why)
{
    if (const std::optional<gamesoundref> ref = gamesoundat(path))
        return readgame(*ref, file, why);
    // A directory can be opened as a stream on some systems and fails only when read, so it is
    // ruled out first, with its own reason.
    std::error_code err;
    if (std::filesystem::is_directory(path, err)) {
        why = std::strerror(EISDIR);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end sets eof and not bad, so this catches a read error midway, which would
    // otherwise pass as a shorter file.
    if (in.bad()) {
        why = std::strerror(EIO);
        return false;
    }
    return true;
}
