/*
 * Opens WAV files through libsndfile and, in write_wav, stores a whole sample vector with one
 * call.
 */
#include "wavwrite.h"

#include <sndfile.h>

SNDFILE* create_wav(const std::string& path, unsigned rate)
{
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    return sf_open(path.c_str(), SFM_WRITE, &info);
}

bool write_wav(const std::string& path, const std::vector<int16_t>& samples, unsigned rate)
{
    SNDFILE* f = create_wav(path, rate);
    if (!f)
        return false;
    const sf_count_t n = static_cast<sf_count_t>(samples.size());
    const bool written = sf_write_short(f, samples.data(), n) == n;
    // sf_close stands first because && would skip it after a short write and leak the handle.
    return sf_close(f) == 0 && written;
}
