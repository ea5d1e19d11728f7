// What the editor keeps when the process is ended from outside: a song with
// unsaved changes goes into a new file beside its own, never over one.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/shell/rescue.h"
#include "editor/song/soundfile.h"
#include "graphics/mode13.h"
#include "platform/platform.h"

namespace {

// Names tried before giving up: NAME.save, NAME.1.save, NAME.2.save, ...
constexpr int TRIES = 1000;

void tell(const std::string& text)
{
    std::fprintf(stderr, "vexitune: %s\n", text.c_str());
}

}  // namespace

int rescuesong()
{
    if (saved)
        return 0;
    const std::vector<uint8_t> song = songbytes();
    if (song.empty()) {
        tell("the song has more than 13104 notes and cannot be written; its unsaved changes are lost");
        return 1;
    }
    const std::string base = fname.empty() ? "untitled" : fname;
    const std::string here = plat_getcwd();
    for (int n = 0; n < TRIES; n++) {
        const std::string name = base + (n ? "." + std::to_string(n) : "") + ".save";
        switch (plat_writefile(name, song, false)) {
        case plat_written::done:
            tell("the song with its unsaved changes is in " + here + (here == "/" ? "" : "/") + name);
            return 1;
        case plat_written::exists:
            continue;
        default:
            tell("the song with its unsaved changes could not be written to " + here + "; they are lost");
            return 1;
        }
    }
    tell("no free name for the song beside " + base + "; its unsaved changes are lost");
    return 1;
}
