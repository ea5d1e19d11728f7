#include "game/gamesave.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/agigame.h"
#include "platform/platform.h"

namespace {

void (*savehook)() = nullptr;

// An open descriptor, closed when it goes.
struct descriptor {
    explicit descriptor(int f) : fd(f) {}
    ~descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    int fd;
};

bool writable(const std::string& path)
{
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The table file, locked for this save: a save that replaced it while
// this one waited leaves the lock on a file that is no longer the table,
// so the lock is taken again on the new one.
std::optional<int> locktable(const std::string& path)
{
    for (;;) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        int locked;
        while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR)
            ;
        struct stat held, named;
        if (locked == 0 && fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return fd;
        close(fd);
        if (locked != 0)
            return std::nullopt;
    }
}

std::vector<uint8_t> resource(const agigame& game, unsigned volnum, const std::vector<uint8_t>& data)
{
    const uint8_t lo = uint8_t(data.size()), hi = uint8_t(data.size() >> 8);
    // A version 3 game's stored length follows, equal to the length: not
    // packed. Version 2 has no stored length.
    std::vector<uint8_t> out = {0x12, 0x34, uint8_t(volnum), lo, hi, lo, hi};
    out.resize(game.headersize());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The volume the resource goes at the end of: the last one, or a new one
// after it when the last would pass the 20-bit offset.
struct appendplace {
    unsigned volume;
    uint32_t offset;
    bool fresh;
};

std::optional<appendplace> placefor(const agigame& game, size_t size, soundsave& why)
{
    const int last = game.lastvolume();
    struct stat st;
    if (last < 0 || stat(game.path(game.volumename(last)).c_str(), &st) != 0) {
        why = soundsave::novolumes;
        return std::nullopt;
    }
    if (uint64_t(st.st_size) + size <= VOLUMELIMIT)
        return appendplace{unsigned(last), uint32_t(st.st_size), false};
    if (last + 1 >= GAMEVOLUMES) {
        why = soundsave::full;
        return std::nullopt;
    }
    return appendplace{unsigned(last + 1), 0, true};
}

// The table file with sound number at the place given, grown with FF FF FF
// entries when the number is past its end. A version 3 sound table that
// must grow and has another table after it moves to the end of the file;
// every other table stays where and what it was. None when the moved table
// would start past the reach of its 16-bit offset.
std::optional<std::vector<uint8_t>> newtable(const soundtable& table, int number, const appendplace& at)
{
    std::vector<uint8_t> file = table.file;
    size_t start = table.start, end = table.end;
    const size_t need = 3 * size_t(number + 1);
    if (end - start < need && end != file.size()) {
        if (file.size() > 0xFFFF)
            return std::nullopt;
        const std::vector<uint8_t> sounds(file.begin() + long(start), file.begin() + long(end));
        start = file.size();
        file.insert(file.end(), sounds.begin(), sounds.end());
        end = file.size();
        file[6] = uint8_t(start);
        file[7] = uint8_t(start >> 8);
    }
    // A partial entry at the end is made whole before the table grows.
    if (end - start < need) {
        file.resize(start + (end - start) / 3 * 3);
        file.resize(start + need, 0xFF);
    }
    uint8_t* e = file.data() + start + 3 * size_t(number);
    e[0] = uint8_t(at.volume << 4 | at.offset >> 16);
    e[1] = uint8_t(at.offset >> 8);
    e[2] = uint8_t(at.offset);
    return file;
}

}  // namespace

void setgamesavehook(void (*hook)())
{
    savehook = hook;
}

soundsave savegamesound(const std::string& gamedir, int number, const std::vector<uint8_t>& data, bool replace)
{
    if (number < 0 || number >= GAMESOUNDS)
        return soundsave::failed;
    if (data.size() > MAXRESOURCE)
        return soundsave::toolong;
    std::optional<agigame> game = findgame(gamedir);
    if (!game)
        return soundsave::notgame;
    if (!writable(game->path(game->dirfile)) || !writable(game->dir))
        return soundsave::readonly;
    const std::optional<int> lock = locktable(game->path(game->dirfile));
    if (!lock)
        return soundsave::readonly;
    descriptor held(*lock);
    // Under the lock: another save may have changed the table and the
    // volumes since the game was first looked at.
    game = findgame(gamedir);
    if (!game)
        return soundsave::notgame;
    const std::optional<soundtable> table = readtable(*game);
    if (!table)
        return soundsave::failed;
    if (!replace && table->place(number))
        return soundsave::exists;
    soundsave why = soundsave::failed;
    const std::optional<appendplace> at = placefor(*game, game->headersize() + data.size(), why);
    if (!at)
        return why;
    if (!at->fresh && !writable(game->path(game->volumename(int(at->volume)))))
        return soundsave::readonly;
    const std::optional<std::vector<uint8_t>> grown = newtable(*table, number, *at);
    if (!grown)
        return soundsave::failed;
    // A new volume takes the permissions of the one before it.
    const std::string volume = game->path(game->volumename(int(at->volume)));
    const std::string like = at->fresh ? game->path(game->volumename(game->lastvolume())) : "";
    if (!plat_appendfile(volume, at->offset, resource(*game, at->volume, data), like))
        return soundsave::failed;
    if (savehook)
        savehook();
    const plat_written put = plat_writefile(game->path(game->dirfile), *grown, true);
    return put == plat_written::done ? soundsave::done : soundsave::failed;
}
