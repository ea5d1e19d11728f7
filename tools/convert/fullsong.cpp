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

bool readnoise(const std::vector<uint8_t>& file, std::vector<sndtyp>& notes)
{
    notes.clear();
    for (size_t p = word(file, 6); p + 2 <= file.size(); p += 5) {
        if (word(file, p) == 0xFFFF)
            return true;
        if (p + 5 > file.size())
            return false;
        notes.push_back(sndtyp{word(file, p), word(file, p + 2), file[p + 4]});
    }
    return false;
}

bool loadsong(const std::string& path, fullsong& song, std::string& why)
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
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    if (file.size() < 16 || word(file, 0) != 8) {
        why = "is not an AGI sound file";
        return false;
    }
    for (int k = 1; k < 4; k++)
        if (word(file, 2 * k) > file.size()) {
            why = "is truncated: voice " + std::to_string(k + 1) + " starts past its end";
            return false;
        }
    if (!readnoise(file, song.voice[3])) {
        why = "is truncated: the noise voice has no end";
        return false;
    }
    if (readsong(path) != READ_OK) {
        why = "cannot be read";
        return false;
    }
    for (int v = 0; v < 3; v++) {
        song.voice[v].clear();
        for (nodeptr n = voicehead[v]; n; n = n->next)
            song.voice[v].push_back(n->data);
    }
    return true;
}
