/*
 * Copies the sounds of a game, entry by entry, into files of one directory. The game, its sound
 * table and the output directory are settled first, and a failure there ends the run with 1. After
 * that a bad entry costs only itself: the helper that failed leaves its reason in a string, the
 * loop reports it and goes on.
 */
#include "convert/extract.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "convert/gamesound.h"
#include "convert/outfile.h"
#include "editor/song/codec.h"
#include "game/soundpath.h"

namespace fs = std::filesystem;

namespace {

using bytes = std::vector<uint8_t>;

void report(const std::string& text)
{
    std::fprintf(stderr, "vexitune-convert: %s\n", text.c_str());
}

// Each reason is read from errno straight after the step that failed, so no other call may come
// between them. The bytes go to the temporary name first and publish runs only once they are
// written.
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

// The sound's bytes, or why there are none.
bool soundof(const agigame& game, const soundtable& table, int number, bytes& out, std::string& why)
{
    const soundread got = readgamesound(game, table, number, out);
    if (got != soundread::ok) {
        why = gamereadwhy(game, table, number, got);
        return false;
    }
    // Parsing serves only as a check here; its result is dropped.
    if (!parse(out)) {
        why = "is not an AGI sound";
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
    const std::optional<agigame> game = findgame(gamedir);
    if (!game) {
        report(gamedir + ": not an AGI game (no SNDDIR, nor a PREFIXDIR beside PREFIXVOL.n)");
        return 1;
    }
    const std::optional<soundtable> table = readtable(*game);
    if (!table) {
        report(game->path(game->dirfile) + ": cannot be read as the game's table of sounds");
        return 1;
    }
    // Makes one level only, so the parent must exist. The outcome is judged by the test that
    // follows, which also accepts a directory already there.
    fs::create_directory(outdir, err);
    if (!fs::is_directory(outdir, err)) {
        report(outdir + ": cannot make the directory");
        return 1;
    }

    int status = 0, written = 0;
    for (const int number : gamesounds(*table)) {
        const std::string name = soundname(number);
        bytes data;
        std::string why;
        // The order matters: writeout runs only when soundof has filled data, and why then belongs
        // to whichever failed. With one of three entries skipped, 2 are counted and the status is
        // 1.
        if (!soundof(*game, *table, number, data, why) || !writeout(outdir + "/" + name, data, replace, why)) {
            report(name + ": " + why + ", skipped");
            status = 1;
            continue;
        }
        written++;
    }
    std::printf("%d sound%s written to %s\n", written, written == 1 ? "" : "s", outdir.c_str());
    return status;
}
