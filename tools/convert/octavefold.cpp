/*
 * Grows each run of pitches while one octave shift still fits its lowest and highest, then gives
 * the whole run that shift.
 */
#include "convert/octavefold.h"

#include <algorithm>
#include <cmath>

namespace {

// The shifts that fit lowest to highest into lo to hi are the multiples of
// 12 from lo - lowest to hi - highest.
bool fits(double lowest, double highest, double lo, double hi)
{
    return std::ceil((lo - lowest) / 12) * 12 <= hi - highest;
}

int smallestshift(double lowest, double highest, double lo, double hi)
{
    const double up = lo - lowest, down = hi - highest;
    // For a run that fits, up > 0 and down < 0 cannot both hold, so the order of these tests does
    // not matter.
    if (up > 0)
        return int(std::ceil(up / 12)) * 12;
    if (down < 0)
        return int(std::floor(down / 12)) * 12;
    return 0;
}

}  // namespace

std::vector<int> fold_phrase(const std::vector<double>& pitches, double lo, double hi)
{
    std::vector<int> shifts(pitches.size());
    for (size_t begin = 0, end; begin < pitches.size(); begin = end) {
        double lowest = pitches[begin], highest = pitches[begin];
        for (end = begin + 1; end < pitches.size(); end++) {
            const double l = std::min(lowest, pitches[end]), h = std::max(highest, pitches[end]);
            // In 48 to 107, pitches 40 and 100 need 12 up but have room for only 7, so 100 starts
            // a new run: shifts 12 and 0.
            if (!fits(l, h, lo, hi))
                break;
            lowest = l;
            highest = h;
        }
        std::fill(shifts.begin() + long(begin), shifts.begin() + long(end), smallestshift(lowest, highest, lo, hi));
    }
    return shifts;
}
