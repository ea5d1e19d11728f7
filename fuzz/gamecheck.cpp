// The game reader on any bytes: a table file and a volume cut from the
// input. The sound table is where the file's offsets say, every entry it
// places is read out of the volume exactly as its header says, and the LZW
// gives what was packed and nothing when its codes break.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "entries.h"
#include "fuzzcheck.h"
#include "game/agigame.h"
#include "game/agilzw.h"
#include "lzwpack.h"

namespace {

using bytes = std::vector<uint8_t>;

size_t word(const bytes& b, size_t at)
{
    return size_t(b[at] | b[at + 1] << 8);
}

void checktable(gameversion version, const bytes& file, const soundtable& t)
{
    require(t.file == file, "the table keeps other bytes than the file's");
    size_t start = 0, end = file.size();
    if (version == gameversion::v3) {
        start = word(file, 6);
        for (size_t k = 0; k < 6; k += 2)
            if (word(file, k) > start)
                end = std::min(end, word(file, k));
    }
    require(t.start == start && t.end == end, "the sound table is not between its offset and the next table's");
    require(t.entries() == std::min<size_t>((end - start) / 3, GAMESOUNDS), "the entries are not the whole ones");
    const std::vector<int> numbers = gamesounds(t);
    size_t listed = 0;
    for (size_t n = 0; n < t.entries(); n++) {
        const uint8_t* e = file.data() + start + 3 * n;
        const bool none = e[0] == 0xFF && e[1] == 0xFF && e[2] == 0xFF;
        const std::optional<soundplace> p = t.place(int(n));
        require(p.has_value() == !none, "an entry is placed exactly when it is not FF FF FF");
        require(!p || (p->volume == unsigned(e[0] >> 4) && p->offset == ((e[0] & 0x0Fu) << 16 | e[1] << 8 | e[2])),
                "a place is not the entry's volume and offset");
        if (p) {
            require(listed < numbers.size() && numbers[listed] == int(n), "the sounds listed are not the placed ones");
            listed++;
        }
    }
    require(listed == numbers.size(), "the sounds listed are not the placed ones");
    require(!t.place(-1) && !t.place(int(t.entries())), "a number outside the table has a place");
}

// resourcein against the header read here.
void checkresource(gameversion version, const bytes& volume, unsigned volnum, uint32_t offset)
{
    bytes out;
    const soundread r = resourcein(version, volume, volnum, offset, out);
    const size_t header = version == gameversion::v3 ? 7 : 5;
    const bool whole = size_t(offset) + header <= volume.size() && volume[offset] == 0x12 &&
                       volume[offset + 1] == 0x34 && volume[offset + 2] == volnum;
    if (!whole) {
        require(r == soundread::broken, "a place without a whole header is no resource");
        return;
    }
    const size_t length = word(volume, offset + 3);
    const size_t stored = version == gameversion::v3 ? word(volume, offset + 5) : length;
    if (offset + header + stored > volume.size()) {
        require(r == soundread::broken, "a resource longer than its volume was read");
        return;
    }
    const bytes inside(volume.begin() + long(offset + header), volume.begin() + long(offset + header + stored));
    if (stored == length) {
        require(r == soundread::ok && out == inside, "a stored resource is not its bytes");
        return;
    }
    const std::optional<bytes> unpacked = lzwunpack(inside, length);
    require((r == soundread::ok) == unpacked.has_value(), "a packed resource is read exactly when it unpacks");
    require(!unpacked || out == *unpacked, "a packed resource is not what it unpacks to");
}

// The bytes after the first two unpacked to the length those two give; all
// of them packed and unpacked.
void checklzw(const bytes& data)
{
    if (data.size() < 2)
        return;
    const size_t length = word(data, 0);
    const bytes stream(data.begin() + 2, data.end());
    const std::optional<bytes> all = lzwunpack(stream, length);
    require(!all || all->size() == length, "the unpacked bytes are not as many as asked");
    const std::optional<bytes> half = lzwunpack(stream, length / 2);
    require(!all || (half && std::equal(half->begin(), half->end(), all->begin())),
            "fewer bytes unpacked are not the first of more");
    const std::optional<bytes> back = lzwunpack(lzwpack(data), data.size());
    require(back && *back == data, "packed bytes do not unpack to themselves");
}

}  // namespace

// The input: a flag byte (bit 0: version 3), the table file's length (16
// bits), the table file, then the volume.
void fuzz_readgame(const uint8_t* data, size_t size)
{
    if (size < 3)
        return;
    const gameversion version = data[0] & 1 ? gameversion::v3 : gameversion::v2;
    const size_t tablesize = std::min<size_t>(data[1] | data[2] << 8, size - 3);
    const bytes file(data + 3, data + 3 + tablesize), volume(data + 3 + tablesize, data + size);

    const std::optional<soundtable> t = parsetable(version, file);
    const bool parses =
        version == gameversion::v2 || (file.size() >= 8 && word(file, 6) >= 8 && word(file, 6) <= file.size());
    require(t.has_value() == parses, "a table file was refused or taken against its offsets");
    if (t) {
        checktable(version, file, *t);
        for (int n : gamesounds(*t)) {
            const soundplace p = *t->place(n);
            checkresource(version, volume, p.volume, p.offset);
        }
    }
    checkresource(version, volume, 0, 0);
    checklzw(volume);
}
