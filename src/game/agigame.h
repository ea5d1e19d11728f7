// A game of the Adventure Game Interpreter is a directory: a table of where
// each sound lives, and the volumes that hold them. Version 2 keeps the
// table in SNDDIR and the volumes in VOL.0 to VOL.15; version 3 keeps the
// logic, picture, view and sound tables in one PREFIXDIR (four 16-bit
// offsets, then the tables) and the volumes in PREFIXVOL.n. File names
// match in any case, as on the DOS disks the games came from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int GAMESOUNDS = 256;  // sound numbers 0 to 255
constexpr int GAMEVOLUMES = 16;  // the volume number has four bits
constexpr uint32_t VOLUMELIMIT = 1u << 20;  // an entry's offset has 20 bits
constexpr size_t MAXRESOURCE = 0xFFFF;      // a resource's length has 16 bits

enum class gameversion { v2, v3 };

struct agigame {
    std::string dir;       // the game's directory, as it was given
    gameversion version = gameversion::v2;
    std::string dirfile;   // the table file's name as it is on disk (SNDDIR, KQ4DIR)
    std::string volstem;   // the volumes' names before the number, as on disk (VOL., kq4vol.)
    std::array<bool, GAMEVOLUMES> volumes{};  // which volumes are there

    std::string path(const std::string& name) const;
    std::string volumename(int n) const;  // volume n's name on disk, or the one it would get
    int lastvolume() const;               // the highest volume there is; -1 when none is
    size_t headersize() const { return version == gameversion::v3 ? 7 : 5; }
};

// The game in dir; none when dir holds none. A version 2 game has SNDDIR
// (its volumes may be missing: then nothing can be read or saved); a
// version 3 game a PREFIXDIR (other than LOGDIR, PICDIR, VIEWDIR and
// SNDDIR) beside a PREFIXVOL.n.
std::optional<agigame> findgame(const std::string& dir);

// Where a sound lives: an entry of the table that is not FF FF FF.
struct soundplace {
    unsigned volume;
    uint32_t offset;
};

// The sound table inside the table file's bytes.
struct soundtable {
    std::vector<uint8_t> file;  // the whole table file
    size_t start = 0;           // the sound table's first byte in it
    size_t end = 0;             // one past its last byte
    size_t entries() const;     // whole 3-byte entries, at most GAMESOUNDS
    std::optional<soundplace> place(int number) const;
};

// The table file's bytes as a table of the game's version; none when a
// version 3 file is too short for its four offsets or its sound offset
// points past its end. A version 3 sound table runs to the next table that
// starts after it, or to the end of the file.
std::optional<soundtable> parsetable(gameversion version, std::vector<uint8_t> file);

// The game's table read from its file; none when it cannot be read or parsed.
std::optional<soundtable> readtable(const agigame& game);

// The numbers the table gives a place to, in order.
std::vector<int> gamesounds(const soundtable& table);

enum class soundread {
    ok,        // the sound's bytes
    noentry,   // the table has no place for this number
    novolume,  // the volume it names is missing or cannot be read
    broken,    // the place holds no resource whole: no 12 34, another volume's, cut short, bad packing
};

// The resource at offset of a volume's bytes: header checked, unpacked when
// a version 3 game stored it packed. A resource marked as a picture has a
// packing of its own and is no sound: broken.
soundread resourcein(gameversion version, const std::vector<uint8_t>& volume, unsigned volnum, uint32_t offset,
                     std::vector<uint8_t>& out);

// The resource of sound number from the game. The bytes are the resource's,
// whatever they hold: whether they are a song is the reader's to say.
soundread readgamesound(const agigame& game, const soundtable& table, int number, std::vector<uint8_t>& out);
