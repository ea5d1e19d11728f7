/*
 * Writes a recording to a WAV file through libsndfile, block by block as it is rendered.
 */
#include "convert/wavstream.h"

#include <cerrno>
#include <sndfile.h>

#include "wavwrite.h"

bool render_wav(const std::string& path, const soundrecording& sound, unsigned tail_ms)
{
    SNDFILE* f = create_wav(path, sound.rate);
    if (!f)
        return false;
    int error = 0;
    const bool written = sound.render(tail_ms, [&](const int16_t* s, size_t n) {
        const sf_count_t count = static_cast<sf_count_t>(n);
        if (sf_write_short(f, s, count) == count)
            return true;
        error = errno;
        return false;
    });
    // Closed after a failed write too; the write's errno is put back because closing may change
    // it.
    const bool closed = sf_close(f) == 0;
    if (error)
        errno = error;
    return written && closed;
}
