/*
 * Loads a sound file into four plain vectors of notes, by either of two routes. One decodes the
 * file's bytes directly; the other lets the editor's own reader fill its global lists and copies
 * them out. Both check the file first and leave the song untouched when they fail.
 */
#include "convert/fullsong.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/song/soundfile.h"

// Low byte first; the caller makes sure that at + 1 is inside the file.
static uint16_t word(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

bool readbytes(const std::string& path, std::vector<uint8_t>& file, std::string& why)
{
    std::error_code err;
    // Asked first because on some systems a directory opens like a file and fails only when read.
    if (std::filesystem::is_directory(path, err)) {
        why = std::strerror(EISDIR);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = std::strerror(EIO);
        return false;
    }
    return true;
}

// The file's bytes when it looks like an AGI sound file.
static bool readfile(const std::string& path, std::vector<uint8_t>& file, std::string& why)
{
    if (!readbytes(path, file, why))
        return false;
    // The 16 bytes also cover the four voice offsets, at bytes 0, 2, 4 and 6, which loadgamesong
    // reads unchecked.
    if (file.size() < 16 || word(file, 0) != 8) {
        why = "not an AGI sound file";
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
        // As the editor reads it, a voice without its end mark ends with
        // the file, a partial record dropped.
        for (size_t at = word(file, 2 * v); at + 5 <= file.size() && word(file, at) != 0xFFFF; at += 5)
            song.voice[v].push_back({word(file, at), word(file, at + 2), file[at + 4]});
    }
    return true;
}

bool loadsong(const std::string& path, fullsong& song, std::string& why)
{
    std::vector<uint8_t> file;
    if (!readfile(path, file, why))
        return false;
    if (readsong(path) != READ_OK) {
        why = "not an AGI sound file";
        return false;
    }
    for (int v = 0; v < 3; v++) {
        song.voice[v].clear();
        // Copies the notes, so the song does not depend on the editor's lists afterwards.
        for (nodeptr n = voicehead[v]; n; n = n->next)
            song.voice[v].push_back(n->data);
    }
    song.voice[3] = noisevoice;
    return true;
}
