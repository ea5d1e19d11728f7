/*
 * Saves the song through the editor's own writer and parses the resulting file, so tests compare
 * what is stored rather than what is in memory.
 */
#include "savedsong.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/song/soundfile.h"
#include "pixels.h"
#include "platform/platform.h"
#include "testfiles.h"

namespace {

uint16_t word(const bytes& b, size_t at)
{
    return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

}  // namespace

std::array<std::vector<sndtyp>, 3> savedsong()
{
    // The saved mark and the screen are copied before the write and put back after it, so a test
    // can look at the song midway.
    const char keptsaved = ed.file.saved;
    const std::vector<uint8_t> screen = snapshot();
    const std::string file = scratchdir() + "/saved.snd";
    const writeresult r = writesong(file);
    const bytes b = readfile(file);
    ed.file.saved = keptsaved;
    std::memcpy(plat_framebuffer(), screen.data(), screen.size());

    std::array<std::vector<sndtyp>, 3> voices;
    EXPECT_EQ(r, WRITE_OK);
    // A voice runs from its offset to the FF FF just before the next one
    // (a duration of 65535 is FF FF as well).
    for (size_t v = 0; v < 3 && r == WRITE_OK; v++) {
        // A voice with one note at offset 8 has the next offset at 15, so its end mark is at 13.
        // The fourth offset bounds voice 3.
        const size_t end = word(b, 2 * v + 2) - 2u;
        EXPECT_EQ(word(b, end), 0xFFFF);
        for (size_t at = word(b, 2 * v); at < end; at += 5)
            voices[v].push_back(sndtyp{word(b, at), word(b, at + 2), b.at(at + 4)});
    }
    return voices;
}

std::ostream& operator<<(std::ostream& out, const sndtyp& n)
{
    // The hex setting stays on in a stream, so the duration is printed before it and decimal is
    // restored at the end.
    return out << "{" << n.duration << ", " << std::hex << "0x" << n.freq << ", 0x" << int(n.volume) << std::dec << "}";
}
