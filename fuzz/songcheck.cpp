// The sound file reader and writer: what is read is exactly the file's
// records, noise voice included, a rejected file changes nothing, and a song read back from its
// own writing is the same song. The games' reading of the same bytes: a song it
// gives, written, reads back as that song in both readings.
#include <string>
#include <sys/stat.h>
#include <vector>

#include "editor/editor.h"
#include "editor/shell/noteedit.h"
#include "editor/song/codec.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "entries.h"
#include "fuzzcheck.h"
#include "graphics/mode13.h"
#include "platform/headless/scripting.h"

namespace {

constexpr sndtyp SENTINEL{0x1234, 0x5678, 0x9A};
constexpr long MAXNOTES = 13104;  // the most that the 16-bit offsets can place

using voice = std::vector<sndtyp>;

uint16_t word(const uint8_t* b)
{
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

bool same(const sndtyp& a, const sndtyp& b)
{
    return a.duration == b.duration && a.freq == b.freq && a.volume == b.volume;
}

bool same(const voice& a, const voice& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); k++)
        if (!same(a[k], b[k]))
            return false;
    return true;
}

// The notes of voice v (1-3), after checking its links, count and cursors.
voice checkedvoice(int v)
{
    const std::string which = "voice " + std::to_string(v);
    voice notes;
    nodeptr last = nullptr;
    for (nodeptr n = ed.song.voicehead[v - 1]; n; n = n->next) {
        require(n->prev == last, which + ": a note's prev is not the note before it");
        require(notes.size() < 0xFFFF, which + ": more notes than maxi can count");
        notes.push_back(n->data);
        last = n;
    }
    require(ed.song.voiceend[v - 1] == last, which + ": voiceend is not the last note");
    require(ed.song.maxi[v - 1] == notes.size(), which + ": maxi differs from the notes in the list");
    require(ed.edit.curnote[v - 1] == ed.song.voicehead[v - 1], which + ": the cursor is not on the first note");
    require(ed.edit.curi[v - 1] == 1 && ed.edit.pos[v - 1] == 1, which + ": curi or pos is not 1");
    return notes;
}

// The records voice v (1-3) takes from the file: from its own offset while
// below the next offset less 2 (16 bits, wrapping), whole records only.
voice expectedvoice(const uint8_t* data, size_t size, int v)
{
    const uint16_t from = word(data + 2 * (v - 1));
    const uint16_t bound = static_cast<uint16_t>(word(data + 2 * v) - 2);
    voice notes;
    for (size_t p = from; p < bound && p + 5 <= size; p += 5)
        notes.push_back(sndtyp{word(data + p), word(data + p + 2), data[p + 4]});
    return notes;
}

// The noise voice's records: from the fourth offset up to its FF FF, the
// end of the file or offset 65535, whole records only.
voice expectednoise(const uint8_t* data, size_t size)
{
    voice notes;
    for (size_t p = word(data + 6); p <= 0xFFFF && p + 5 <= size && word(data + p) != 0xFFFF; p += 5)
        notes.push_back(sndtyp{word(data + p), word(data + p + 2), data[p + 4]});
    return notes;
}

long filesize(const std::string& name)
{
    struct stat st;
    return stat(name.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Writes the song read from the input and reads it back.
void roundtrip(const voice (&song)[3], const voice& noise)
{
    const long notes = long{ed.song.maxi[0]} + ed.song.maxi[1] + ed.song.maxi[2] + static_cast<long>(noise.size());
    const std::string written = scratchname("out.snd");
    if (notes > MAXNOTES) {
        require(writesong(written) == WRITE_TOOLONG, "a song of more than 13104 notes was not refused");
        return;
    }
    require(writesong(written) == WRITE_OK, "writing the song failed");
    require(filesize(written) == 16 + 5 * notes, "the written file's length is not 16 + 5 per note, noise included");
    require(readsong(written) == READ_OK, "the written file was not accepted");
    for (int v = 1; v <= 3; v++)
        require(same(checkedvoice(v), song[v - 1]),
                "voice " + std::to_string(v) + " differs after writing and reading back");
    require(same(ed.song.noisevoice, noise), "the noise voice differs after writing and reading back");
    removescratch("out.snd");
}

// The games' reading: refused exactly where the editor's is; a song it gives
// that fits a file is, written, read back the same by both readings, whose
// voices agree on a file without bytes after an end mark.
void gamereading(const uint8_t* data, size_t size, bool agi)
{
    const std::optional<song> game = parsegame(std::vector<uint8_t>(data, data + size));
    require(game.has_value() == agi, "the games' reading refuses other files than the editor's");
    if (!game)
        return;
    const std::vector<uint8_t> written = serialize(*game);
    if (written.empty())
        return;
    const std::optional<song> back = parse(written), gameback = parsegame(written);
    require(back && back->voice == game->voice, "a song of the games' reading, written, reads back differently");
    require(gameback && gameback->voice == game->voice,
            "a song of the games' reading, written, reads back differently as the games read it");
}

void run(const uint8_t* data, size_t size)
{
    delsong();
    ed.edit.curnote[1] = nullptr;
    newnode(2, SENTINEL);
    setsongfile("before.snd");
    ed.file.saved = FALSE;
    curvoice = 2;

    const std::string name = scratchfile("in.snd", data, size);
    const readresult r = readsong(name);
    removescratch("in.snd");
    const bool agi = size >= 16 && word(data) == 8;
    gamereading(data, size, agi);
    if (!agi) {
        require(r == READ_NOTAGI, "a file that is not AGI sound was not rejected");
        require(ed.song.maxi[0] == 0 && ed.song.maxi[1] == 1 && ed.song.maxi[2] == 0 && same(ed.song.voicehead[1]->data, SENTINEL),
                "a rejected file changed the song");
        require(ed.file.fname == "before.snd" && ed.file.saved == FALSE && curvoice == 2,
                "a rejected file changed the file name, saved or the voice");
        return;
    }
    require(r == READ_OK, "an AGI sound file was not read");
    require(ed.file.songpath == name && ed.file.saved == TRUE, "after reading: file name or saved not set");
    require(curvoice == 2, "reading changed the current voice, which is the editor's to set");
    voice song[3];
    for (int v = 1; v <= 3; v++) {
        song[v - 1] = checkedvoice(v);
        require(same(song[v - 1], expectedvoice(data, size, v)),
                "voice " + std::to_string(v) + " is not the file's records");
    }
    const voice noise = expectednoise(data, size);
    require(same(ed.song.noisevoice, noise), "the noise voice is not the file's records");
    roundtrip(song, noise);
}

}  // namespace

void fuzz_readsong(const uint8_t* data, size_t size)
{
    try {
        run(data, size);
    } catch (const headless_exit& e) {
        fuzzfail(std::string("the program ended: ") + e.what());
    }
    delsong();
    setsongfile("");
}
