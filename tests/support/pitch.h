// Pitch measured in rendered audio.
#pragma once

#include <cstdint>
#include <vector>

// The fundamental by autocorrelation, for any waveform between 50 and
// 4000 Hz; about 0.5 % fine.
double fundamental(const std::vector<int16_t>& s, unsigned rate);
// The frequency of a wave that crosses zero upwards once per period (a
// square wave): the crossings, placed between samples, counted over the
// whole stretch. Fine to a few parts in a million over a second.
double crossingrate(const std::vector<int16_t>& s, unsigned rate);
