// Hand-made icon stores for tests: a cel1.dat with only the cels a test
// needs, every other cel 0 x 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testfiles.h"

struct celimage {
    int wid, hig;
    std::vector<uint8_t> pixels;  // row by row
};

// A square-cornered frame cel: w x h pixels of color with the rectangle
// from (fx, fy), fw x fh transparent.
celimage framecel(int w, int h, uint8_t color, int fx, int fy, int fw, int fh);

// The bytes of a cel1.dat holding the given cels (by number).
bytes celfile(const std::map<int, celimage>& images);

// Writes such a file to a scratch directory, loads it into the store and
// returns its path; fails the test if loading does not succeed.
std::string loadfixture(const std::map<int, celimage>& images);
