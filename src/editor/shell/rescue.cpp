// What the editor keeps when the process is ended from outside or crashes:
// a song with unsaved changes goes into a new file, never over one, in the
// first place that takes it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/shell/rescue.h"
#include "editor/editor.h"
#include "editor/shell/startup.h"
#include "editor/song/history.h"
#include "editor/song/soundfile.h"
#include "graphics/mode13.h"
#include "platform/platform.h"

namespace {

// Names tried in one place before the next: NAME.save, NAME.1.save, ...
constexpr int TRIES = 1000;
// The longest name a directory entry may have.
constexpr size_t NAMEMAX = 255;

void tell(const std::string& text)
{
    std::fprintf(stderr, "vexitune: %s\n", text.c_str());
}

// Base and ending in one name of at most NAMEMAX bytes: a long base is cut
// at its end, never inside a character of several bytes.
std::string fitted(const std::string& base, const std::string& ending)
{
    size_t cut = std::min(base.size(), NAMEMAX - ending.size());
    // The first byte left out must not continue the character before it.
    while (cut > 0 && cut < base.size() && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80)
        cut--;
    return base.substr(0, cut) + ending;
}

std::string within(const std::string& dir, const std::string& name)
{
    return dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name;
}

// Beside the song's file (in here, the current directory, for a song
// without one), then the home directory, then the one the program started
// in; each only once, and neither of the last two when it is unknown.
std::vector<std::string> places(const std::string& here)
{
    const std::string::size_type slash = ed.file.songpath.rfind('/');
    std::vector<std::string> out = {slash == std::string::npos ? here : ed.file.songpath.substr(0, slash ? slash : 1)};
    const char* home = std::getenv("HOME");
    for (const std::string& dir : {std::string(home ? home : ""), ed.program.strtdir})
        if (!dir.empty() && std::find(out.begin(), out.end(), dir) == out.end())
            out.push_back(dir);
    return out;
}

// The path of the new file in dir; empty when dir takes none.
std::string writein(const std::string& dir, const std::string& base, const std::vector<uint8_t>& song)
{
    for (int n = 0; n < TRIES; n++) {
        const std::string path = within(dir, fitted(base, (n ? "." + std::to_string(n) : "") + ".save"));
        switch (plat_writefile(path, song, false)) {
        case plat_written::done:
            return path;
        case plat_written::exists:
            continue;
        default:
            return std::string();
        }
    }
    return std::string();
}

}  // namespace

int rescuesong()
{
    if (ed.file.saved)
        return 0;
    const std::vector<uint8_t> song = songbytes();
    if (song.empty()) {
        tell("the song has more than 13104 notes and cannot be written; its unsaved changes are lost");
        return 1;
    }
    const std::string base = ed.file.fname.empty() ? "untitled" : ed.file.fname;
    std::string tried;
    for (const std::string& dir : places(plat_getcwd())) {
        // A current directory that is gone has no name.
        if (dir.empty())
            continue;
        const std::string path = writein(dir, base, song);
        if (!path.empty()) {
            tell("the song with its unsaved changes is in " + path);
            return 1;
        }
        tried += (tried.empty() ? "" : ", ") + dir;
    }
    tell("the song with its unsaved changes could not be written to " + (tried.empty() ? "any directory" : tried) +
         "; they are lost");
    return 1;
}

void keepforcrash()
{
    keptstate& kept = ed.program.kept;
    if (histchanges() == kept.changes && ed.file.saved == kept.saved && ed.file.songpath == kept.path)
        return;
    kept = {histchanges(), ed.file.saved, ed.file.songpath};
    if (ed.file.saved) {
        plat_keep_for_crash({}, "", {});
        return;
    }
    // "": the current directory at the time of the crash.
    plat_keep_for_crash(songbytes(), ed.file.fname.empty() ? "untitled" : ed.file.fname, places(""));
}
