/*
 * Measures pitch in two ways: fundamental compares the signal with delayed copies of itself, while
 * crossingrate times the upward zero crossings.
 */
#include "pitch.h"

#include <algorithm>

namespace {

double correlation(const std::vector<int16_t>& s, size_t lag)
{
    double sum = 0;
    for (size_t i = 0; i + lag < s.size(); i++)
        sum += double(s[i]) * s[i + lag];
    // Dividing by the number of products keeps long lags, which have fewer, comparable with short
    // ones.
    return sum / double(s.size() - lag);
}

}  // namespace

// The first lag whose correlation comes near the best between 50 and
// 4000 Hz is the period; the peak near twenty periods, found the same way,
// divides it finer.
double fundamental(const std::vector<int16_t>& s, unsigned rate)
{
    // At 44100 samples a second the lags run from 11 to 882. The signal must be longer than about
    // 20.5 periods, the longest lag tried below.
    size_t lo = rate / 4000, hi = rate / 50;
    std::vector<double> r(hi + 1);
    double best = 0;
    for (size_t lag = lo; lag <= hi; lag++)
        best = std::max(best, r[lag] = correlation(s, lag));
    size_t period = lo;
    // Multiples of the period correlate about as well, so the first peak within a tenth of the
    // best is taken, not the highest.
    for (size_t lag = lo + 1; lag < hi; lag++)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            period = lag;
            break;
        }
    size_t far = period * 20, peak = far;
    for (size_t lag = far - period / 2; lag <= far + period / 2; lag++)
        if (correlation(s, lag) > correlation(s, peak))
            peak = lag;
    // An error of one sample is spread over twenty periods here.
    return 20.0 * rate / double(peak);
}

double crossingrate(const std::vector<int16_t>& s, unsigned rate)
{
    double first = -1, last = -1;
    long count = 0;
    for (size_t i = 1; i < s.size(); i++)
        if (s[i - 1] < 0 && s[i] >= 0) {
            // A straight line places the crossing: from -100 to 300 it lies a quarter of a sample
            // after the first.
            const double at = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
            if (first < 0)
                first = at;
            last = at;
            count++;
        }
    // n crossings enclose n - 1 periods, and fewer than two give no rate.
    return count < 2 ? 0 : double(count - 1) * rate / (last - first);
}
