/*
 * Copies the sounds of a game out of its volume files, one output file per directory entry. The
 * directory is walked in order; each entry is decoded to a volume and an offset, the volume is
 * loaded when first needed, and the resource is checked before it is written. Trouble with a
 * single entry is reported and the walk goes on, whereas a missing directory file or output
 * directory ends the run at once.
 */
#include "convert/extract.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "convert/outfile.h"

namespace fs = std::filesystem;

namespace {

using bytes = std::vector<uint8_t>;

// Caps the entries read, so resource numbers run from 0 to 255 and fit the three digits of the
// file name.
constexpr unsigned RESOURCES = 256;

void report(const std::string& text)
{
    std::fprintf(stderr, "vexitune-convert: %s\n", text.c_str());
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char may hold.
std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Game files are named in capitals on DOS; a copy may have any case.
std::map<std::string, fs::path> gamefiles(const std::string& dir)
{
    // Keyed by the capital name, with the real path as value. Of two files whose names differ only
    // in case, the first one met is kept.
    std::map<std::string, fs::path> files;
    std::error_code err;
    // With err passed, a directory that cannot be opened gives an empty map instead of an
    // exception.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, err))
        if (e.is_regular_file(err))
            files.emplace(upper(e.path().filename().string()), e.path());
    return files;
}

bool readall(const fs::path& path, bytes& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A version 3 game keeps its four directories in one file named after the
// game, e.g. KQ4DIR.
std::string v3directory(const std::map<std::string, fs::path>& files)
{
    for (const auto& f : files) {
        const std::string& name = f.first;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "DIR") == 0 && name != "LOGDIR" &&
            name != "PICDIR" && name != "VIEWDIR")
            return f.second.filename().string();
    }
    return "";
}

// The resource's bytes, or why there are none.
bool resource(const bytes& vol, unsigned volnum, uint32_t offset, bytes& out, std::string& why)
{
    const std::string name = "VOL." + std::to_string(volnum);
    // The 5 header bytes must lie inside the volume before h is read; the length found there is
    // then checked the same way.
    if (uint64_t(offset) + 5 > vol.size()) {
        why = "points outside " + name;
        return false;
    }
    const uint8_t* h = vol.data() + offset;
    if (h[0] != 0x12 || h[1] != 0x34) {
        why = "has no 12 34 signature at offset " + std::to_string(offset) + " of " + name;
        return false;
    }
    if (h[2] != volnum) {
        why = "is marked as volume " + std::to_string(h[2]) + " in " + name;
        return false;
    }
    // Low byte first: 2C 01 gives 0x2C + 0x01 * 256 = 300.
    const uint32_t length = h[3] | h[4] << 8;
    if (uint64_t(offset) + 5 + length > vol.size()) {
        why = "is " + std::to_string(length) + " bytes long, past the end of " + name;
        return false;
    }
    out.assign(h + 5, h + 5 + length);
    // The same test readfile in fullsong.cpp makes: at least 16 bytes, beginning with the word 8,
    // low byte first.
    if (out.size() < 16 || out[0] != 8 || out[1] != 0) {
        why = "is not an AGI sound";
        return false;
    }
    return true;
}

// Writes to the temporary name first and publishes only after that succeeded, so a failed write
// does not touch an existing file of the final name.
bool writeout(const std::string& path, const bytes& data, bool replace, std::string& why)
{
    outfile out(path);
    if (!out.ok()) {
        why = std::strerror(errno);
        return false;
    }
    if (!writebytes(out.temp(), data)) {
        why = std::strerror(errno);
        return false;
    }
    if (!out.publish(replace)) {
        why = errno == EEXIST ? "exists (--force replaces it)" : std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

int extract_game(const std::string& gamedir, const std::string& outdir, bool replace)
{
    std::error_code err;
    if (!fs::is_directory(gamedir, err)) {
        report(gamedir + ": no such directory");
        return 1;
    }
    const std::map<std::string, fs::path> files = gamefiles(gamedir);
    const auto dir = files.find("SNDDIR");
    if (dir == files.end()) {
        const std::string v3 = v3directory(files);
        report(v3.empty() ? gamedir + ": no SNDDIR, not an AGI game"
                          : gamedir + ": an AGI version 3 game (" + v3 +
                                "); only version 2 games (SNDDIR and VOL.n) can be extracted");
        return 1;
    }
    bytes snddir;
    if (!readall(dir->second, snddir)) {
        report(dir->second.string() + ": cannot be read");
        return 1;
    }
    fs::create_directory(outdir, err);
    // The result of create_directory is not looked at, since a directory already there is fine;
    // this test decides.
    if (!fs::is_directory(outdir, err)) {
        report(outdir + ": cannot make the directory");
        return 1;
    }

    std::map<unsigned, std::optional<bytes>> volumes;  // read on first use; none when missing
    int status = 0, written = 0;
    // Division drops a partial entry at the end: 302 bytes give 100 entries.
    const unsigned entries = static_cast<unsigned>(std::min<size_t>(snddir.size() / 3, RESOURCES));
    for (unsigned k = 0; k < entries; k++) {
        const uint8_t* e = snddir.data() + 3 * k;
        if (e[0] == 0xFF && e[1] == 0xFF && e[2] == 0xFF)
            continue;  // no sound of this number
        const unsigned volnum = e[0] >> 4;
        // For 2A 10 05 the volume is 2 and the offset 0xA1005, which is 659461.
        const uint32_t offset = uint32_t(e[0] & 0x0F) << 16 | e[1] << 8 | e[2];
        char name[24];
        std::snprintf(name, sizeof name, "sound.%03u", k);
        const std::string volname = "VOL." + std::to_string(volnum);
        // A volume that cannot be had is remembered too, so each file is tried only once.
        if (!volumes.count(volnum)) {
            const auto f = files.find(volname);
            bytes vol;
            if (f != files.end() && readall(f->second, vol))
                volumes[volnum] = std::move(vol);
            else
                volumes[volnum] = std::nullopt;
        }
        bytes data;
        // Preset for the first test below, which fails without setting a reason; resource and
        // writeout replace it with their own.
        std::string why = "points into " + volname + ", which is missing";
        if (!volumes[volnum] || !resource(*volumes[volnum], volnum, offset, data, why) ||
            !writeout(outdir + "/" + name, data, replace, why)) {
            report(std::string(name) + ": " + why + ", skipped");
            status = 1;
            continue;
        }
        written++;
    }
    std::printf("%d sound%s written to %s\n", written, written == 1 ? "" : "s", outdir.c_str());
    return status;
}
