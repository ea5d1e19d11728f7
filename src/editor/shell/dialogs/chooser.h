// The listing of the Open File dialog: the current directory's
// subdirectories, then the sounds of the game it holds (when it holds one),
// then its files, each group sorted (the sounds by number), shown in pages
// of two columns of 12 names.
#pragma once

#include <string>
#include <vector>

constexpr int PAGE = 24;  // entries on a page
constexpr int COLUMN = 12;

// Reads the current directory into nams: sds directories first (no "."
// and no hidden names, ".." except at the root), then snds sounds of the
// game there, named sound.NNN, then fs files. Selects entry 0 on page 0,
// shows the directory in its field and draws the page with its arrows. The
// listing holds every entry there is.
void getnams(int* fs, int* sds, int* snds, int* curb, int* curf, std::vector<std::string>& nams);
// Draws the page arrows (when there is more than one page), the entries
// curb to curb + 23 that exist and the highlight of entry curf.
void putnams(int fs, int sds, int snds, int curb, int curf, const std::vector<std::string>& nams);

// The highlight of entry k of the page at curb: it swaps colours 0 and 1,
// so a second call takes it away.
void markentry(int curb, int k);
// The entry rectangle of slot k of a page (0 to 23), inclusive corners.
struct slotrect {
    int x1, y1, x2, y2;
};
slotrect entryrect(int k);
