/*
 * Lays out a whole game in memory, then writes it. writegame goes through the parts once,
 * appending each resource to its volume and recording where it landed in the table of its kind.
 * Files are written only after the last part, since several parts may share a volume or table. The
 * version decides the names, the header length and whether the tables share one file.
 */
#include "craftedgame.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "lzwpack.h"
#include "testfiles.h"

namespace {

std::string named(const craftedgame& game, std::string name)
{
    if (game.lowercase)
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::vector<uint8_t> header(const craftedgame& game, const gamepart& part, size_t stored)
{
    const bool v3 = game.version == gameversion::v3;
    const uint8_t volbyte = uint8_t(part.volume | (v3 && part.kind == PICTURE ? 0x80 : 0));
    // The size here is the unpacked one, low byte first, even for a packed part: 300 bytes give 2C
    // 01. Version 3 adds the stored size after it.
    std::vector<uint8_t> h = {0x12, 0x34, volbyte, uint8_t(part.data.size()), uint8_t(part.data.size() >> 8)};
    if (v3)
        h.insert(h.end(), {uint8_t(stored), uint8_t(stored >> 8)});
    return h;
}

}  // namespace

std::string tablename(const craftedgame& game, gamesection kind)
{
    static const char* const v2names[] = {"LOGDIR", "PICDIR", "VIEWDIR", "SNDDIR"};
    return named(game, game.version == gameversion::v2 ? v2names[kind] : game.prefix + "DIR");
}

std::string volumename(const craftedgame& game, unsigned n)
{
    return named(game, (game.version == gameversion::v2 ? "VOL." : game.prefix + "VOL.") + std::to_string(n));
}

std::array<uint8_t, 3> tableentry(unsigned volume, uint32_t offset)
{
    // Volume 2 at offset 0x12345 gives 21 23 45. An offset past 0xFFFFF would spill into the
    // volume's nibble.
    return {uint8_t(volume << 4 | offset >> 16), uint8_t(offset >> 8), uint8_t(offset)};
}

void writegame(const craftedgame& game, const std::string& dir)
{
    std::map<unsigned, std::vector<uint8_t>> volumes;
    std::array<std::vector<uint8_t>, 4> tables;
    for (const gamepart& part : game.parts) {
        std::vector<uint8_t>& vol = volumes[part.volume];
        const std::vector<uint8_t> stored = part.packed ? lzwpack(part.data) : part.data;
        std::vector<uint8_t>& table = tables[part.kind];
        // Grows only, so parts may come in any number order without a lower number cutting off
        // later entries.
        if (table.size() < 3 * size_t(part.number + 1))
            table.resize(3 * size_t(part.number + 1), 0xFF);
        // Taken before the header is appended, so the offset points at the header's first byte.
        const std::array<uint8_t, 3> e = tableentry(part.volume, uint32_t(vol.size()));
        std::copy(e.begin(), e.end(), table.begin() + 3 * part.number);
        const std::vector<uint8_t> h = header(game, part, stored.size());
        vol.insert(vol.end(), h.begin(), h.end());
        vol.insert(vol.end(), stored.begin(), stored.end());
    }
    for (const auto& [n, bytes] : volumes)
        writefile(dir + "/" + volumename(game, n), bytes);
    if (game.version == gameversion::v2) {
        for (gamesection kind : {LOGIC, PICTURE, VIEW, SOUND})
            writefile(dir + "/" + tablename(game, kind), tables[kind]);
        return;
    }
    std::vector<uint8_t> file(8);
    for (gamesection kind : game.order) {
        // The start is stored by kind, not by place in the order. The first table starts at 8,
        // after the four starts; if it holds two entries, the next starts at 14.
        file[2 * kind] = uint8_t(file.size());
        file[2 * kind + 1] = uint8_t(file.size() >> 8);
        file.insert(file.end(), tables[kind].begin(), tables[kind].end());
    }
    writefile(dir + "/" + tablename(game), file);
}
