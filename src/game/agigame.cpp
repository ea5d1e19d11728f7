/*
 * Finds a game in a directory, parses its table of sounds and reads one sound's bytes out of a
 * volume. findgame lists the directory once and records the names as the disk spells them;
 * readtable loads the table file so named, and parsetable marks off the part that holds sounds.
 * readgamesound then looks a number up, reads a stretch of the right volume and has resourcein
 * check and unpack it. No state is kept between calls: it travels in the agigame and soundtable
 * values, so a table belongs with the game it was read from.
 */
#include "game/agigame.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sys/stat.h>

#include "game/agilzw.h"

namespace {

std::string upper(std::string s)
{
    // toupper is undefined for negative values, which a plain char above 127 can be; hence the
    // inner cast.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool isregular(const std::string& path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as one.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The regular files of dir by their names in capitals. Where two names
// differ only in case, the first in byte order stands for both.
std::map<std::string, std::string> filesof(const std::string& dir)
{
    std::map<std::string, std::string> files;
    DIR* d = opendir(dir.c_str());
    if (!d)
        return files;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name[0] == '.' || !isregular(dir + "/" + name))
            continue;
        // readdir promises no order, so the smaller name is kept explicitly to give the same
        // choice on each run.
        auto [at, added] = files.emplace(upper(name), name);
        if (!added && name < at->second)
            at->second = name;
    }
    closedir(d);
    return files;
}

// The volumes whose names are stem and a number, in the case of the disk.
// Without any, a new volume's name takes the case of the table file's.
void findvolumes(agigame& game, const std::map<std::string, std::string>& files, const std::string& stem)
{
    // One small letter is enough: the table file Kq4dir gives the stem kq4vol.
    const bool lower = std::any_of(game.dirfile.begin(), game.dirfile.end(),
                                   [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
    game.volstem = stem;
    if (lower)
        for (char& c : game.volstem)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Counting down gives the lowest volume present the last word on the spelling of volstem.
    for (int n = GAMEVOLUMES - 1; n >= 0; n--) {
        const auto f = files.find(stem + std::to_string(n));
        game.volumes[n] = f != files.end();
        if (f != files.end())
            game.volstem = f->second.substr(0, stem.size());
    }
}

bool anyvolume(const std::map<std::string, std::string>& files, const std::string& stem)
{
    for (int n = 0; n < GAMEVOLUMES; n++)
        if (files.count(stem + std::to_string(n)))
            return true;
    return false;
}

uint16_t word(const std::vector<uint8_t>& b, size_t at)
{
    // Low byte first: 34 12 reads as 0x1234. The caller must have checked that at + 1 is inside b.
    return uint16_t(b[at] | b[at + 1] << 8);
}

}  // namespace

std::string agigame::path(const std::string& name) const
{
    return dir + (!dir.empty() && dir.back() == '/' ? "" : "/") + name;
}

std::string agigame::volumename(int n) const
{
    return volstem + std::to_string(n);
}

int agigame::lastvolume() const
{
    for (int n = GAMEVOLUMES - 1; n >= 0; n--)
        if (volumes[n])
            return n;
    return -1;
}

std::optional<agigame> findgame(const std::string& dir)
{
    const std::map<std::string, std::string> files = filesof(dir);
    agigame game;
    game.dir = dir;
    const auto snddir = files.find("SNDDIR");
    // SNDDIR settles the version before any other name is tried, even when no volume is found.
    if (snddir != files.end()) {
        game.version = gameversion::v2;
        game.dirfile = snddir->second;
        findvolumes(game, files, "VOL.");
        return game;
    }
    // The map is sorted by capitalised name, so among several candidates the first alphabetically
    // that has a volume wins. KQ4DIR, for instance, needs at least one of KQ4VOL.0 to KQ4VOL.15.
    for (const auto& [name, ondisk] : files) {
        if (name.size() <= 3 || name.compare(name.size() - 3, 3, "DIR") != 0 || name == "LOGDIR" ||
            name == "PICDIR" || name == "VIEWDIR" || name == "SNDDIR")
            continue;
        const std::string stem = name.substr(0, name.size() - 3) + "VOL.";
        if (!anyvolume(files, stem))
            continue;
        game.version = gameversion::v3;
        game.dirfile = ondisk;
        findvolumes(game, files, stem);
        return game;
    }
    return std::nullopt;
}

size_t soundtable::entries() const
{
    // The division drops a partial entry: 10 bytes hold 3 entries. The subtraction is unsigned and
    // relies on start never passing end.
    return std::min<size_t>((end - start) / 3, GAMESOUNDS);
}

std::optional<soundplace> soundtable::place(int number) const
{
    if (number < 0 || size_t(number) >= entries())
        return std::nullopt;
    const uint8_t* e = file.data() + start + 3 * size_t(number);
    if (e[0] == 0xFF && e[1] == 0xFF && e[2] == 0xFF)
        return std::nullopt;
    // The top four bits are the volume, the other twenty the offset: 3A 12 34 is volume 3, offset
    // 0xA1234. The volume cannot exceed 15, so it can index game.volumes directly.
    return soundplace{unsigned(e[0] >> 4), uint32_t(e[0] & 0x0F) << 16 | uint32_t(e[1]) << 8 | e[2]};
}

std::optional<soundtable> parsetable(gameversion version, std::vector<uint8_t> file)
{
    soundtable t;
    // For version 2 the whole file is the sound table, so start stays 0.
    t.end = file.size();
    if (version == gameversion::v3) {
        if (file.size() < 8)
            return std::nullopt;
        // The sound offset is the last of the four, in bytes 6 and 7. One equal to the file size
        // is accepted and gives a table with no entries.
        t.start = word(file, 6);
        // A sound table inside the four offsets would be written over
        // them by a save.
        if (t.start < 8 || t.start > file.size())
            return std::nullopt;
        // The tables may lie in any order, so the nearest offset after start closes this one. With
        // sounds at 308 and the others at 8, 608 and 908, end becomes 608 and there are 100
        // entries.
        for (size_t k = 0; k < 3; k++) {
            const size_t other = word(file, 2 * k);
            if (other > t.start && other < t.end)
                t.end = other;
        }
    }
    // Moved only now, since the checks above still read from file.
    t.file = std::move(file);
    return t;
}

std::optional<soundtable> readtable(const agigame& game)
{
    std::ifstream in(game.path(game.dirfile), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return parsetable(game.version, std::move(file));
}

std::vector<int> gamesounds(const soundtable& table)
{
    std::vector<int> numbers;
    for (size_t n = 0; n < table.entries(); n++)
        if (table.place(int(n)))
            numbers.push_back(int(n));
    return numbers;
}

soundread resourcein(gameversion version, const std::vector<uint8_t>& volume, unsigned volnum, uint32_t offset,
                     std::vector<uint8_t>& out)
{
    const size_t header = version == gameversion::v3 ? 7 : 5;
    // Checked before any header byte is read; the addition is done in size_t so that it cannot
    // wrap at 32 bits.
    if (size_t(offset) + header > volume.size())
        return soundread::broken;
    const uint8_t* h = volume.data() + offset;
    // Bit 7 of a version 3 volume byte marks a picture.
    if (h[0] != 0x12 || h[1] != 0x34 || h[2] != volnum)
        return soundread::broken;
    // length is the size once unpacked, stored the number of bytes in the volume. They are the
    // same for version 2, which therefore never reaches the unpacking below.
    const size_t length = word(volume, offset + 3);
    const size_t stored = version == gameversion::v3 ? word(volume, offset + 5) : length;
    if (offset + header + stored > volume.size())
        return soundread::broken;
    const auto begin = volume.begin() + long(offset + header);
    std::vector<uint8_t> bytes(begin, begin + long(stored));
    if (stored != length) {
        std::optional<std::vector<uint8_t>> unpacked = lzwunpack(bytes, length);
        if (!unpacked)
            return soundread::broken;
        bytes = std::move(*unpacked);
    }
    // out is assigned only here, so a broken resource leaves the caller's bytes as they were.
    out = std::move(bytes);
    return soundread::ok;
}

soundread readgamesound(const agigame& game, const soundtable& table, int number, std::vector<uint8_t>& out)
{
    const std::optional<soundplace> at = table.place(number);
    if (!at)
        return soundread::noentry;
    if (!game.volumes[at->volume])
        return soundread::novolume;
    std::ifstream in(game.path(game.volumename(int(at->volume))), std::ios::binary);
    if (!in)
        return soundread::novolume;
    // Only the resource's own part of the volume: its header and at most
    // the longest length it can give.
    std::vector<uint8_t> window(game.headersize() + MAXRESOURCE);
    in.seekg(at->offset);
    // A resource near the volume's end makes this read come up short, which sets eof and fail but
    // not bad. gcount then gives the true size, and resourcein decides whether the resource is
    // whole.
    in.read(reinterpret_cast<char*>(window.data()), std::streamsize(window.size()));
    if (in.bad())
        return soundread::novolume;
    window.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    // The window begins at the resource's header, hence offset 0 and not the table's offset.
    return resourcein(game.version, window, at->volume, 0, out);
}
