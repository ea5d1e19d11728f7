#include "convert/fullsong.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/song/soundfile.h"

static uint16_t word(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The file's bytes when it looks like an AGI sound file.
static bool readfile(const std::string& path, std::vector<uint8_t>& file, std::string& why)
{
    std::error_code err;
    if (std::filesystem::is_directory(path, err)) {
        why = "is a directory";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    if (file.size() < 16 || word(file, 0) != 8) {
        why = "is not an AGI sound file";
        return false;
    }
    return true;
}

bool loadgamesong(const std::string& path, fullsong& song, std::string& why)
{
    std::vector<uint8_t> file;
    if (!readfile(path, file, why))
        return false;
    for (int v = 0; v < 4; v++) {
        song.voice[v].clear();
        size_t at = word(file, 2 * v);
        for (; at + 2 <= file.size() && word(file, at) != 0xFFFF; at += 5) {
            if (at + 5 > file.size())
                break;
            song.voice[v].push_back({word(file, at), word(file, at + 2), file[at + 4]});
        }
        if (at + 2 > file.size() || word(file, at) != 0xFFFF) {
            why = "is truncated: voice " + std::to_string(v + 1) + " has no end";
            return false;
        }
    }
    return true;
}

bool loadsong(const std::string& path, fullsong& song, std::string& why)
{
    std::vector<uint8_t> file;
    if (!readfile(path, file, why))
        return false;
    for (int k = 1; k < 4; k++)
        if (word(file, 2 * k) > file.size()) {
            why = "is truncated: voice " + std::to_string(k + 1) + " starts past its end";
            return false;
        }
    if (readsong(path) != READ_OK) {
        why = "cannot be read";
        return false;
    }
    // The editor takes a noise voice without its end mark up to the end of
    // the file; a rendering asks for the whole voice.
    const size_t noiseend = word(file, 6) + 5 * noisevoice.size();
    if (noiseend + 2 > file.size() || word(file, noiseend) != 0xFFFF) {
        why = "is truncated: the noise voice has no end";
        return false;
    }
    for (int v = 0; v < 3; v++) {
        song.voice[v].clear();
        for (nodeptr n = voicehead[v]; n; n = n->next)
            song.voice[v].push_back(n->data);
    }
    song.voice[3] = noisevoice;
    return true;
}
