#include "editor/song/soundfile.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "editor/shell/noteedit.h"
#include "editor/song/history.h"
#include "editor/song/song.h"
#include "graphics/mode13.h"
#include "platform/platform.h"

std::string fname;
std::string songpath;
char saved = TRUE;

void setsongfile(const std::string& path)
{
    songpath = path;
    if (!path.empty() && path[0] != '/') {
        // Without a current directory (it was removed) the name stays as
        // given: there is nothing to make it absolute against.
        const std::string here = plat_getcwd();
        if (!here.empty())
            songpath = here + (here == "/" ? "" : "/") + path;
    }
    // rfind gives npos for a bare name, and npos + 1 is 0: the whole name.
    fname = songpath.substr(songpath.rfind('/') + 1);
}

namespace {

struct fileclose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using fileptr = std::unique_ptr<std::FILE, fileclose>;

// 14 + 5 * notes is the noise voice's offset, the largest of the header.
// The noise voice's records count too, so that the whole file stays within
// the reach of 16-bit offsets.
constexpr long MAXNOTES = (0xFFFF - 14) / 5;

uint16_t word(const uint8_t* b)
{
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

void putword(std::vector<uint8_t>& out, uint16_t w)
{
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>(w >> 8));
}

// Appends the records from the voice's own offset up to the terminator that
// ends just before the next voice's offset (a next offset below 2 wraps the
// bound to the top of the 16-bit range). Stops at the end of the file.
void readvoice(std::FILE* f, int voice, uint16_t from, uint16_t next)
{
    const uint16_t bound = static_cast<uint16_t>(next - 2);
    if (std::fseek(f, from, SEEK_SET) != 0)
        return;
    // A wide counter, so that a bound near 65535 cannot wrap it back and
    // run the voice on through a large file.
    for (long p = from; p < bound; p += 5) {
        uint8_t rec[5];
        if (std::fread(rec, 1, sizeof rec, f) != sizeof rec)
            return;
        newnode(voice, sndtyp{word(rec), word(rec + 2), rec[4]});
        curnote[voice - 1] = nullptr;
    }
}

// The noise voice's records from its offset up to its FF FF end mark; a file
// that ends first gives the whole records before its end. Bounded like the
// tone voices, so a large file that is no sound cannot fill the memory.
void readnoise(std::FILE* f, uint16_t from)
{
    if (std::fseek(f, from, SEEK_SET) != 0)
        return;
    for (long p = from; p <= 0xFFFF; p += 5) {
        uint8_t rec[5];
        const size_t got = std::fread(rec, 1, sizeof rec, f);
        if (got < 2 || word(rec) == 0xFFFF || got < sizeof rec)
            return;
        noisevoice.push_back(sndtyp{word(rec), word(rec + 2), rec[4]});
    }
}

void putnote(std::vector<uint8_t>& out, const sndtyp& n)
{
    putword(out, n.duration);
    putword(out, n.freq);
    out.push_back(n.volume);
}

}  // namespace

readresult readsong(const std::string& name)
{
    fileptr f(plat_openread(name));
    if (!f)
        return READ_NOFILE;
    uint8_t head[8] = {};
    if (std::fread(head, 1, sizeof head, f.get()) != sizeof head)
        return READ_NOTAGI;
    uint16_t offst[4];
    for (int k = 0; k < 4; k++)
        offst[k] = word(head + 2 * k);
    const long length = std::fseek(f.get(), 0, SEEK_END) == 0 ? std::ftell(f.get()) : -1;
    if (offst[0] != 8 || length < 16)
        return READ_NOTAGI;

    setsongfile(name);
    delsong();
    histclear();
    for (int voice = 1; voice <= 3; voice++)
        readvoice(f.get(), voice, offst[voice - 1], offst[voice]);
    readnoise(f.get(), offst[3]);
    f.reset();

    for (int v = 0; v < 3; v++) {
        curnote[v] = voicehead[v];
        curi[v] = 1;
        pos[v] = 1;
    }
    curvoice = 1;
    saved = TRUE;
    return READ_OK;
}

std::vector<uint8_t> songbytes()
{
    const long notes = long{maxi[0]} + maxi[1] + maxi[2] + static_cast<long>(noisevoice.size());
    std::vector<uint8_t> out;
    if (notes > MAXNOTES)
        return out;
    out.reserve(static_cast<size_t>(16 + 5 * notes));
    uint16_t offst = 8;
    putword(out, offst);
    for (int v = 0; v < 3; v++) {
        offst = static_cast<uint16_t>(offst + 5 * maxi[v] + 2);
        putword(out, offst);
    }
    for (int v = 0; v < 3; v++) {
        nodeptr n = voicehead[v];
        for (uint16_t i = 0; i < maxi[v]; i++, n = n->next)
            putnote(out, n->data);
        putword(out, 0xFFFF);
    }
    for (const sndtyp& n : noisevoice)
        putnote(out, n);
    putword(out, 0xFFFF);
    return out;
}

writeresult writesong(const std::string& path)
{
    const std::vector<uint8_t> out = songbytes();
    if (out.empty())
        return WRITE_TOOLONG;
    switch (plat_writefile(path, out, true)) {
    case plat_written::done:
        break;
    case plat_written::refused:
    case plat_written::nocreate:
        return WRITE_NOFILE;
    default:
        return WRITE_FAILED;
    }
    saved = TRUE;
    histsaved();
    fillbox(245, 192, 317, 196, 0, 0);
    return WRITE_OK;
}
