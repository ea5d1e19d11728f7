#include "editor/shell/dialogs/chooser.h"

#include <algorithm>
#include <strings.h>

#include "editor/shell/dialogs/dialogs.h"
#include "editor/screen/screen.h"
#include "game/gamedir.h"
#include "game/soundpath.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "graphics/names.h"
#include "platform/platform.h"

namespace {

// Columns a name may light: up to the second part of its column, or the
// whole entry; the second part up to the entry's end.
constexpr int NAMEWIDTH = 136 - 84 - 2;
constexpr int WHOLEWIDTH = 159 - 84;
constexpr int SECONDWIDTH = 159 - 136;

void putarrows(int total, int curb)
{
    if (total <= PAGE) {
        fillbox(81, 63, 87, 70, GRAY1, GRAY1);
        fillbox(235, 63, 241, 70, GRAY1, GRAY1);
        return;
    }
    putcel(curb == 0 ? LeftGray : Left, 81, 63);
    putcel(curb + PAGE >= total ? RightGray : Right, 235, 63);
}

enum entrykind { DIRENTRY, SOUNDENTRY, FILEENTRY };

// A directory shows "<dir>" in the second part, a game's sound "<snd>"; a
// file its extension, the part after the first ".", when both parts fit
// their places, so that a file sound.012 beside the game's sound 12 looks
// apart from it. Any other file uses the whole entry for its whole name,
// cut in the middle when even that is too narrow, so that names which
// share a prefix stay apart.
void putentry(int k, const std::string& name, entrykind kind)
{
    const int c = k / COLUMN, r = k % COLUMN;
    const int nx = 84 + 80 * c, sx = 136 + 80 * c, ey = 74 + 6 * r;
    if (kind != FILEENTRY) {
        writename(nx, ey, fittedname(name, NAMEWIDTH), 15);
        writexy(sx, ey, kind == DIRENTRY ? "<dir>" : "<snd>", 15);
        return;
    }
    const std::string::size_type dot = name.find('.');
    if (dot != std::string::npos) {
        const std::string first = name.substr(0, dot), second = name.substr(dot + 1);
        if (namewide(first) <= NAMEWIDTH && namewide(second) <= SECONDWIDTH) {
            writename(nx, ey, first, 15);
            writename(sx, ey, second, 15);
            return;
        }
    }
    writename(nx, ey, fittedname(name, WHOLEWIDTH), 15);
}

// A game's table file is named ...DIR, in any case (SNDDIR, KQ4DIR): only
// a directory with such a file is looked at again for a game, so that a
// large directory of songs is read once.
bool maybegame(const std::vector<std::string>& files)
{
    return std::any_of(files.begin(), files.end(), [](const std::string& name) {
        return name.size() > 3 && strcasecmp(name.c_str() + name.size() - 3, "dir") == 0;
    });
}

}  // namespace

slotrect entryrect(int k)
{
    const int c = k / COLUMN, r = k % COLUMN;
    return {83 + 80 * c, 73 + 6 * r, 159 + 80 * c, 78 + 6 * r};
}

void markentry(int curb, int k)
{
    const slotrect e = entryrect(k - curb);
    mark(static_cast<int16_t>(e.x1), static_cast<int16_t>(e.y1));
}

void putnams(int fs, int sds, int snds, int curb, int curf, const std::vector<std::string>& nams)
{
    const int total = fs + sds + snds;
    if (total > PAGE)
        putarrows(total, curb);
    fillbox(81, 71, 161, 146, DARKGRAY1, 0);
    fillbox(161, 71, 241, 146, DARKGRAY1, 0);
    for (int k = 0; k < PAGE && curb + k < total; k++)
        putentry(k, nams[curb + k], curb + k < sds ? DIRENTRY : curb + k < sds + snds ? SOUNDENTRY : FILEENTRY);
    if (curf < total)
        markentry(curb, curf);
}

void getnams(int* fs, int* sds, int* snds, int* curb, int* curf, std::vector<std::string>& nams)
{
    putdir(83, 54, 239, 62, 86, 56);
    std::vector<std::string> dirs, files;
    for (plat_dirent& e : plat_listdir())
        (e.isdir ? dirs : files).push_back(std::move(e.name));
    // Plain byte order within each group.
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end());
    nams = std::move(dirs);
    *sds = static_cast<int>(nams.size());
    const std::vector<int> sounds = maybegame(files) ? soundsof(plat_getcwd()) : std::vector<int>{};
    for (int n : sounds)
        nams.push_back(soundname(n));
    *snds = static_cast<int>(sounds.size());
    *fs = static_cast<int>(files.size());
    nams.insert(nams.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    *curb = 0;
    *curf = 0;
    putarrows(*fs + *sds + *snds, 0);
    putnams(*fs, *sds, *snds, *curb, *curf, nams);
}
