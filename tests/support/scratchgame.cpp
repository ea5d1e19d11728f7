/*
 * Changes a version 2 game on disk by reading a whole file, editing the bytes and writing it back,
 * so no state is kept between calls. The offset appendresource returns is the one setentry takes
 * to make a sound number lead to the new resource.
 */
#include "scratchgame.h"

#include <filesystem>

#include "game/gamedir.h"

namespace fs = std::filesystem;

std::string copygame(const std::string& name, const std::string& into)
{
    const std::string game = into + "/" + name;
    fs::create_directories(into);
    // With no overwrite option, copying onto files already there throws.
    fs::copy(std::string(CORPUS_DIR) + "/games/" + name, game, fs::copy_options::recursive);
    return game;
}

std::map<std::string, bytes> gamefiles(const std::string& gamedir)
{
    std::map<std::string, bytes> files;
    for (const auto& e : fs::directory_iterator(gamedir))
        if (e.is_regular_file())
            files[e.path().filename().string()] = readfile(e.path().string());
    return files;
}

bytes gamesoundbytes(const std::string& gamedir, int number)
{
    bytes out;
    // A failed read and a sound of no bytes look the same to the caller.
    return readsoundof({gamedir, number}, out) == soundread::ok ? out : bytes{};
}

uint32_t appendresource(const std::string& gamedir, const bytes& data)
{
    bytes volume = readfile(gamedir + "/VOL.0");
    const auto offset = static_cast<uint32_t>(volume.size());
    const auto lo = static_cast<uint8_t>(data.size()), hi = static_cast<uint8_t>(data.size() >> 8);
    // The length field has 16 bits, so data must stay below 65536 bytes.
    volume.insert(volume.end(), {0x12, 0x34, 0, lo, hi});
    volume.insert(volume.end(), data.begin(), data.end());
    writefile(gamedir + "/VOL.0", volume);
    return offset;
}

void setentry(const std::string& gamedir, int number, unsigned volume, uint32_t offset)
{
    bytes table = readfile(gamedir + "/SNDDIR");
    const size_t at = static_cast<size_t>(number) * 3;
    // Number 4 in a two-entry table grows it from 6 to 15 bytes, leaving entries 2 and 3 as FF.
    if (table.size() < at + 3)
        table.resize(at + 3, 0xFF);
    table[at] = static_cast<uint8_t>(volume << 4 | offset >> 16);
    table[at + 1] = static_cast<uint8_t>(offset >> 8);
    table[at + 2] = static_cast<uint8_t>(offset);
    writefile(gamedir + "/SNDDIR", table);
}
