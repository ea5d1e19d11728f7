// Notes out of range moved by octaves, a phrase at a time so that its
// steps keep their direction and size.
#pragma once

#include <vector>

// The shift, in semitones (a multiple of 12), of each pitch of a phrase
// that brings it into lo to hi: one shift for the whole phrase where one
// fits, else one for each of as few runs as can be (a note alone as the
// last resort); each shift as small as it can be, 0 for a run in range.
// hi - lo is at least 12.
std::vector<int> fold_phrase(const std::vector<double>& pitches, double lo, double hi);
