#include "platform/machine/squarewave.h"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

static constexpr int TABLE = 4096;

static void build(squaretable& t, unsigned rate)
{
    t.period.assign(TABLE, 0.0f);
    // Harmonics up to 45% of the rate: below the Nyquist limit with room
    // for the interpolation between table entries. The fundamental alone
    // may reach the Nyquist limit; a tone above it is silent, as the chip's
    // output there is inaudible.
    const double edge = 0.45 * rate;
    auto audible = [&](unsigned k) { return double(k) * t.hz < (k == 1 ? 0.5 * rate : edge); };
    // sin(2 pi k i / TABLE) is entry (k i) mod TABLE of one sine period.
    static const std::vector<double> sine = [] {
        std::vector<double> v(TABLE);
        for (int i = 0; i < TABLE; i++)
            v[i] = std::sin(2.0 * M_PI * i / TABLE);
        return v;
    }();
    std::vector<double> sum(TABLE, 0.0);
    if (t.width == 2) {
        for (unsigned k = 1; audible(k); k += 2) {
            double amp = 4.0 / (M_PI * k);
            for (unsigned i = 0; i < TABLE; i++)
                sum[i] += amp * sine[(k * i) % TABLE];
        }
    } else {
        // A pulse of -1 and 1 high for 1/width of the period, centred on
        // entry 0: cosine harmonics 4 sin(pi k / width) / (pi k).
        for (unsigned k = 1; audible(k); k++) {
            double amp = 4.0 * std::sin(M_PI * k / t.width) / (M_PI * k);
            for (unsigned i = 0; i < TABLE; i++)
                sum[i] += amp * sine[(k * i + TABLE / 4) % TABLE];
        }
    }
    for (int i = 0; i < TABLE; i++)
        t.period[i] = static_cast<float>(sum[i]);
}

const squaretable* pulse_for(unsigned hz, unsigned width, unsigned rate)
{
    static std::mutex lock;
    static std::map<std::tuple<unsigned, unsigned, unsigned>, squaretable> tables;
    std::lock_guard<std::mutex> hold(lock);
    auto [it, fresh] = tables.try_emplace({hz, width, rate});
    if (fresh) {
        it->second.hz = hz;
        it->second.width = width;
        build(it->second, rate);
    }
    return &it->second;
}

const squaretable* square_for(unsigned hz, unsigned rate)
{
    return pulse_for(hz, 2, rate);
}

void square_start(squarevoice& v, const squaretable* tone, unsigned rate)
{
    v.tone = tone;
    v.phase = 0;
    v.step = double(tone->hz) * TABLE / rate;
}

void square_tune(squarevoice& v, const squaretable* tone, double hz, unsigned rate)
{
    v.tone = tone;
    v.step = hz * TABLE / rate;
}

void square_stop(squarevoice& v)
{
    v.tone = nullptr;
}

float square_sample(squarevoice& v)
{
    if (!v.tone)
        return 0.0f;
    int i = static_cast<int>(v.phase);
    float frac = static_cast<float>(v.phase - i);
    const std::vector<float>& p = v.tone->period;
    float s = p[i] + (p[(i + 1) % TABLE] - p[i]) * frac;
    v.phase += v.step;
    // A tone above the output rate steps past the whole table more than
    // once. (fmod is exact: one pass is the subtraction it always was.)
    if (v.phase >= TABLE)
        v.phase = std::fmod(v.phase, TABLE);
    return s;
}
