/*
 * Checks reading and writing of song files by building them byte by byte in a scratch directory,
 * loading them with readsong and comparing the lists, cursors and file state in ed. The expected
 * layout is four 16-bit offsets, low byte first, then three tone voices and a noise voice of
 * five-byte records, each voice closed by FF FF. Tone voices become linked lists, the noise voice
 * a plain vector. Songs made in memory go the opposite way through setsongfile and writesong, and
 * their bytes are compared with a hand-built file.
 */
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/shell/noteedit.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/mode13.h"
#include "platform/platform.h"
#include "testfiles.h"

namespace {

class SoundFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        dir = scratchdir();
    }
    void TearDown() override
    {
        reset();
        std::filesystem::remove_all(dir);
    }
    // The lists, the file name and saved flag and the cursors are global, so each test begins and
    // ends with them fresh. fill relies on this, as newnode appends only with a null current note.
    static void reset()
    {
        delsong();
        ed.file = songfile{};
        ed.edit = editstate{};
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

void putword(bytes& b, uint16_t w)
{
    b.push_back(static_cast<uint8_t>(w & 0xFF));
    b.push_back(static_cast<uint8_t>(w >> 8));
}

// The arguments are the start offsets of voices 1, 2 and 3 and of the noise voice. header(8, 10,
// 12, 14) describes four empty voices, since an end mark takes two bytes.
bytes header(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    bytes out;
    for (uint16_t w : {a, b, c, d})
        putword(out, w);
    return out;
}

void append(bytes& b, const bytes& more)
{
    b.insert(b.end(), more.begin(), more.end());
}

// A note record whose bytes tell the voice and the note apart.
bytes record(int voice, int k)
{
    // record(3, 1) gives 01 03 11 C0 D0. The voice number is the high byte of the duration, so no
    // record here starts like an end mark.
    return {static_cast<uint8_t>(k), static_cast<uint8_t>(voice), static_cast<uint8_t>(0x10 + k),
            static_cast<uint8_t>(0x80 + 32 * (voice - 1)), static_cast<uint8_t>(0x90 + 32 * (voice - 1))};
}

const bytes ENDMARK = {0xFF, 0xFF};

// The bytes of a voice's records, read back from the list.
bytes voicebytes(int voice)
{
    bytes out;
    for (nodeptr n = ed.song.voicehead[voice - 1]; n; n = n->next) {
        putword(out, n->data.duration);
        putword(out, n->data.freq);
        out.push_back(n->data.volume);
    }
    return out;
}

// Appends n notes to a voice the way the reader does.
void fill(int voice, int n)
{
    // newnode makes the new note current but appends only when there is none, so the cursor is
    // cleared after each note and set to the head at the end.
    for (int k = 0; k < n; k++) {
        newnode(voice, sndtyp{static_cast<uint16_t>(k + 1), static_cast<uint16_t>(0x8000 + k), 0x90});
        ed.edit.curnote[voice - 1] = nullptr;
    }
    ed.edit.curnote[voice - 1] = ed.song.voicehead[voice - 1];
}

void expectcursorsatstart()
{
    for (int v = 0; v < 3; v++) {
        EXPECT_EQ(ed.edit.curnote[v], ed.song.voicehead[v]) << "voice " << v + 1;
        EXPECT_EQ(ed.edit.curi[v], 1);
        EXPECT_EQ(ed.edit.pos[v], 1);
    }
}

TEST_F(SoundFile, CorpusLoadsAndSavesBackByteForByte)
{
    const struct { const char* file; uint16_t n1, n2, n3; } corpus[] = {
        {"demoquest.snd001", 53, 54, 27},
        {"demoquest.snd002", 721, 212, 8},
        {"demoquest.snd025", 659, 414, 182},
        {"ocanada.snd002", 86, 82, 75},
    };
    for (const auto& c : corpus) {
        SCOPED_TRACE(c.file);
        const std::string from = std::string(CORPUS_DIR) + "/" + c.file;
        // Set to something else first, so the checks below show that the load replaced them.
        ed.edit.pos[1] = 9;
        ed.file.saved = FALSE;
        ASSERT_EQ(readsong(from), READ_OK);
        EXPECT_EQ(ed.song.maxi[0], c.n1);
        EXPECT_EQ(ed.song.maxi[1], c.n2);
        EXPECT_EQ(ed.song.maxi[2], c.n3);
        expectcursorsatstart();
        EXPECT_EQ(ed.file.saved, TRUE);
        EXPECT_EQ(ed.file.songpath, from);
        EXPECT_EQ(ed.file.fname, c.file);

        setsongfile(path(c.file));
        ASSERT_EQ(writesong(ed.file.songpath), WRITE_OK);
        EXPECT_EQ(readfile(ed.file.songpath), readfile(from));
    }
}

TEST_F(SoundFile, EmptySongsLoadEmpty)
{
    // In the second header each tone voice starts after its bound: voice 1 at 8 with the next at
    // 6. Were the bound ignored, voice 2 would take 02 00 FF FF FF at offset 6 for a record.
    const struct { const char* what; bytes file; } cases[] = {
        {"the smallest file", header(8, 10, 12, 14)},
        {"next offsets below their own", header(8, 6, 4, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill(2, 3);
        bytes file = c.file;
        for (int k = 0; k < 4; k++)
            append(file, ENDMARK);
        writefile(path("empty.snd"), file);
        ASSERT_EQ(readsong(path("empty.snd")), READ_OK);
        for (int v = 0; v < 3; v++) {
            EXPECT_EQ(ed.song.maxi[v], 0);
            EXPECT_EQ(ed.song.voicehead[v], nullptr);
        }
        expectcursorsatstart();
    }
}

TEST_F(SoundFile, RejectedFilesLeaveTheSongAlone)
{
    bytes fifteen = header(8, 10, 12, 14);
    append(fifteen, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // Long enough at 21 bytes, so the first offset of 9 is the sole reason to refuse it.
    bytes notagi = header(9, 10, 12, 14);
    append(notagi, record(1, 1));
    append(notagi, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const struct { const char* what; bytes file; } cases[] = {
        {"empty", {}},
        {"half a header", {0x08, 0x00, 0x0A}},
        {"fifteen bytes", fifteen},
        {"first offset not 8", notagi},
    };
    fill(1, 4);
    fill(3, 2);
    // A cursor, row and voice away from their start values, so that a reset made before the
    // refusal would show.
    ed.edit.curnote[0] = ed.song.voicehead[0]->next;
    ed.edit.curi[0] = 2;
    ed.edit.pos[2] = 2;
    curvoice = 3;
    ed.file.saved = FALSE;
    setsongfile("mine.snd");
    const bytes before1 = voicebytes(1), before3 = voicebytes(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writefile(path("bad.snd"), c.file);
        EXPECT_EQ(readsong(path("bad.snd")), READ_NOTAGI);
        EXPECT_EQ(voicebytes(1), before1);
        EXPECT_EQ(voicebytes(3), before3);
        EXPECT_EQ(ed.song.maxi[1], 0);
        EXPECT_EQ(ed.edit.curnote[0], ed.song.voicehead[0]->next);
        EXPECT_EQ(ed.edit.curi[0], 2);
        EXPECT_EQ(ed.edit.pos[2], 2);
        EXPECT_EQ(curvoice, 3);
        EXPECT_EQ(ed.file.saved, FALSE);
        EXPECT_EQ(ed.file.fname, "mine.snd");
    }
    // Nothing but a regular file is read, and nothing waits: a pipe with no
    // writer would hold an open or a read for ever.
    mkfifo(path("pipe.snd").c_str(), 0666);
    std::filesystem::create_symlink(path("pipe.snd"), path("topipe.snd"));
    std::filesystem::create_symlink("/dev/null", path("device.snd"));
    // The links are judged by what they point to. These names give READ_NOFILE, a different result
    // from a regular file with bad contents, and the song in memory stays in both cases.
    for (const char* name : {"missing.snd", "pipe.snd", "topipe.snd", "device.snd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readsong(path(name)), READ_NOFILE);
        EXPECT_EQ(voicebytes(1), before1);
        EXPECT_EQ(ed.file.fname, "mine.snd");
        EXPECT_EQ(ed.file.saved, FALSE);
    }
}

// A game's sound with drums: voice 2 empty, two noise records.
bytes noisesong()
{
    // Voice 1 fills 8 to 14 with a record and its mark, empty voice 2 takes 15 and 16, voice 3
    // goes from 17 to 23, and the noise voice starts at 24.
    bytes file = header(8, 15, 17, 24);
    append(file, record(1, 1));
    append(file, ENDMARK);
    append(file, ENDMARK);
    append(file, record(3, 1));
    append(file, ENDMARK);
    append(file, record(4, 1));
    append(file, record(4, 2));
    append(file, ENDMARK);
    return file;
}

bytes noisebytes()
{
    bytes out;
    for (const sndtyp& n : ed.song.noisevoice) {
        putword(out, n.duration);
        putword(out, n.freq);
        out.push_back(n.volume);
    }
    return out;
}

TEST_F(SoundFile, NoiseVoiceIsKeptAndWrittenBack)
{
    writefile(path("noise.snd"), noisesong());
    ASSERT_EQ(readsong(path("noise.snd")), READ_OK);
    EXPECT_EQ(ed.song.maxi[0], 1);
    EXPECT_EQ(ed.song.maxi[1], 0);
    EXPECT_EQ(voicebytes(3), record(3, 1));
    bytes drums = record(4, 1);
    append(drums, record(4, 2));
    EXPECT_EQ(noisebytes(), drums);

    setsongfile(path("out.snd"));
    ASSERT_EQ(writesong(ed.file.songpath), WRITE_OK);
    EXPECT_EQ(readfile(ed.file.songpath), noisesong());

    // A changed tone note moves the noise voice along; its records stay.
    ed.edit.curnote[1] = nullptr;
    newnode(2, sndtyp{0x20, 0xA610, 0xB0});
    ASSERT_EQ(writesong(ed.file.songpath), WRITE_OK);
    // Five more bytes in voice 2 shift the later offsets from 17 and 24 to 22 and 29.
    bytes want = header(8, 15, 22, 29);
    append(want, record(1, 1));
    append(want, ENDMARK);
    append(want, {0x20, 0x00, 0x10, 0xA6, 0xB0});
    append(want, ENDMARK);
    append(want, record(3, 1));
    append(want, ENDMARK);
    append(want, drums);
    append(want, ENDMARK);
    EXPECT_EQ(readfile(ed.file.songpath), want);
}

// A noise voice without its end mark runs to the end of the file; a partial
// record there is dropped, and the saved file has the end mark.
TEST_F(SoundFile, NoiseVoiceWithoutEndMarkEndsWithTheFile)
{
    bytes whole = header(8, 10, 12, 14);
    append(whole, ENDMARK);
    append(whole, ENDMARK);
    append(whole, ENDMARK);
    append(whole, record(4, 1));
    append(whole, record(4, 2));
    bytes partial = whole;
    append(partial, {0x05, 0x00, 0x11});
    // The file is 16 bytes long, so offset 900 points at nothing; that gives an empty noise voice
    // and not a refused file.
    bytes pastend = header(8, 10, 12, 900);
    append(pastend, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});

    const struct { const char* what; bytes file; size_t n; } cases[] = {
        {"whole records", whole, 2},
        {"a partial record", partial, 2},
        {"offset past the end", pastend, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writefile(path("open.snd"), c.file);
        ASSERT_EQ(readsong(path("open.snd")), READ_OK);
        ASSERT_EQ(ed.song.noisevoice.size(), c.n);
        setsongfile(path("closed.snd"));
        ASSERT_EQ(writesong(ed.file.songpath), WRITE_OK);
        bytes want = header(8, 10, 12, 14);
        append(want, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        append(want, noisebytes());
        append(want, ENDMARK);
        EXPECT_EQ(readfile(ed.file.songpath), want);
    }
}

// Opening a song without a noise voice, or starting a new one, drops the
// noise voice of the song before.
TEST_F(SoundFile, NoiseVoiceBelongsToTheSongInMemory)
{
    writefile(path("noise.snd"), noisesong());
    const std::string plain = std::string(CORPUS_DIR) + "/ocanada.snd002";
    ASSERT_EQ(readsong(path("noise.snd")), READ_OK);
    ASSERT_EQ(ed.song.noisevoice.size(), 2u);
    // No delsong in between: the load itself must clear the noise vector.
    ASSERT_EQ(readsong(plain), READ_OK);
    EXPECT_TRUE(ed.song.noisevoice.empty());
    setsongfile(path("plain.snd"));
    ASSERT_EQ(writesong(ed.file.songpath), WRITE_OK);
    EXPECT_EQ(readfile(ed.file.songpath), readfile(plain));

    ASSERT_EQ(readsong(path("noise.snd")), READ_OK);
    delsong();
    EXPECT_TRUE(ed.song.noisevoice.empty());
}

// Headers that promise more than the file holds: every voice reads the
// whole records that are there and stops at the end of the file.
TEST_F(SoundFile, DamagedFilesAreReadUpToTheirEnd)
{
    // Voice 1 starts at 8 in a file of 21 bytes: records at 8 and 13, then three bytes, too few
    // for another. Voices 2 and 3 start past the end.
    bytes truncated = header(8, 60, 62, 64);
    append(truncated, record(1, 1));
    append(truncated, record(1, 2));
    append(truncated, {0x20, 0x00, 0x10});

    // The counts fit a bound of the next offset less the two bytes of the mark, taken in 16 bits.
    // Here 1 - 2 gives 65535, so voice 1 runs to the end of the file, while voice 2 goes from 1 up
    // to 10 - 2 = 8 and takes records at 1 and 6, header bytes included.
    bytes wrapped = header(8, 1, 10, 12);
    append(wrapped, record(1, 1));
    append(wrapped, record(1, 2));
    append(wrapped, ENDMARK);
    append(wrapped, ENDMARK);

    // Here 0 - 2 gives 65534. Voices 2 and 3 start at 0 in a file of 22 bytes and take records at
    // 0, 5, 10 and 15; the two bytes at 20 are too few.
    bytes wrappedzero = header(8, 0, 0, 0);
    append(wrappedzero, record(1, 1));
    append(wrappedzero, record(1, 2));
    append(wrappedzero, {0xFF, 0xFF, 0xFF, 0xFF});

    const struct { const char* what; bytes file; uint16_t n2, n3; } cases[] = {
        {"records run past the end", truncated, 0, 0},
        {"next offset 1", wrapped, 2, 0},
        {"next offsets 0", wrappedzero, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writefile(path("damaged.snd"), c.file);
        ASSERT_EQ(readsong(path("damaged.snd")), READ_OK);
        bytes want = record(1, 1);
        append(want, record(1, 2));
        EXPECT_EQ(voicebytes(1), want);
        EXPECT_EQ(ed.song.maxi[1], c.n2);
        EXPECT_EQ(ed.song.maxi[2], c.n3);
        expectcursorsatstart();
    }
}

// A bound near the top of the 16-bit range must not wrap the record counter
// and run on through a file larger than 64 KB.
TEST_F(SoundFile, NoVoiceReadsPastOffset65535)
{
    bytes file = header(8, 0, 0, 0);
    // Filled with 0x11, the file has no end mark, so the offset limit is what stops a voice. From
    // 8 that is (65533 - 8) / 5 + 1 = 13106 records; the next start, 65538, would wrap to 2 in 16
    // bits.
    file.resize(400000, 0x11);
    writefile(path("huge.snd"), file);
    ASSERT_EQ(readsong(path("huge.snd")), READ_OK);
    EXPECT_EQ(ed.song.maxi[0], 13106);  // records at 8, 13, ... 65533
    EXPECT_EQ(ed.song.maxi[1], 13107);  // records at 0, 5, ... 65530
    EXPECT_EQ(ed.song.maxi[2], 13107);
    EXPECT_EQ(ed.song.noisevoice.size(), 13108u);  // records at 0, 5, ... 65535
    setsongfile(path("huge-out.snd"));
    EXPECT_EQ(writesong(ed.file.songpath), WRITE_TOOLONG);
}

TEST_F(SoundFile, GarbageAfterAGoodFirstOffsetLoadsSafely)
{
    std::mt19937 rng(1234);
    for (int round = 0; round < 200; round++) {
        bytes file(16 + rng() % 300);
        for (auto& b : file)
            b = static_cast<uint8_t>(rng());
        // With the size and this first offset in order the file is accepted, and random bytes
        // reach the other offsets and the records.
        file[0] = 8;
        file[1] = 0;
        writefile(path("garbage.snd"), file);
        ASSERT_EQ(readsong(path("garbage.snd")), READ_OK) << "round " << round;
        for (int v = 0; v < 3; v++)
            ASSERT_LE(ed.song.maxi[v] * 5u, file.size()) << "round " << round;
        expectcursorsatstart();
    }
}

TEST_F(SoundFile, WriterLaysOutTheHeaderFromTheNoteCounts)
{
    // An offset is the one before plus five bytes a note and two for the mark. For 1, 2 and 3
    // notes: 8 + 7 = 15, 15 + 12 = 27, 27 + 17 = 44, and the empty noise voice's mark ends the
    // file at 46.
    const struct { int n1, n2, n3; uint16_t o2, o3, o4; size_t size; } cases[] = {
        {0, 0, 0, 10, 12, 14, 16},
        {2, 0, 1, 20, 22, 29, 31},
        {1, 2, 3, 15, 27, 44, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n1 << "/" << c.n2 << "/" << c.n3);
        reset();
        fill(1, c.n1);
        fill(2, c.n2);
        fill(3, c.n3);
        setsongfile(path("laid-out.snd"));
        ASSERT_EQ(writesong(ed.file.songpath), WRITE_OK);
        bytes want = header(8, c.o2, c.o3, c.o4);
        for (int voice = 1; voice <= 3; voice++) {
            append(want, voicebytes(voice));
            append(want, ENDMARK);
        }
        append(want, ENDMARK);
        ASSERT_EQ(want.size(), c.size);
        EXPECT_EQ(readfile(ed.file.songpath), want);
    }
}

TEST_F(SoundFile, WritingKeepsCursorsAndMarksSaved)
{
    fill(1, 5);
    fill(2, 3);
    ed.edit.curnote[0] = ed.song.voicehead[0]->next->next;
    ed.edit.curi[0] = 3;
    ed.edit.curnote[1] = nullptr;
    ed.edit.curi[1] = 4;
    ed.edit.pos[0] = 2;
    curvoice = 2;
    ed.file.saved = FALSE;
    setsongfile(path("kept.snd"));

    ASSERT_EQ(writesong(ed.file.songpath), WRITE_OK);
    EXPECT_EQ(ed.edit.curnote[0], ed.song.voicehead[0]->next->next);
    EXPECT_EQ(ed.edit.curi[0], 3);
    EXPECT_EQ(ed.edit.curnote[1], nullptr);
    EXPECT_EQ(ed.edit.curi[1], 4);
    EXPECT_EQ(ed.edit.pos[0], 2);
    EXPECT_EQ(curvoice, 2);
    EXPECT_EQ(ed.file.songpath, path("kept.snd"));
    EXPECT_EQ(ed.file.fname, "kept.snd");
    EXPECT_EQ(ed.file.saved, TRUE);

    const bytes written = readfile(ed.file.songpath);
    ASSERT_EQ(readsong(ed.file.songpath), READ_OK);
    EXPECT_EQ(ed.song.maxi[0], 5);
    EXPECT_EQ(ed.song.maxi[1], 3);
    setsongfile(path("again.snd"));
    ASSERT_EQ(writesong(ed.file.songpath), WRITE_OK);
    EXPECT_EQ(readfile(ed.file.songpath), written);
}

TEST_F(SoundFile, LongestSongIsWrittenOneMoreIsRefused)
{
    // 13104 notes take 65520 bytes, and with 8 for the header and 8 for four marks the file has
    // 65536. The noise voice then starts at 65534, stored as FE FF.
    fill(1, 5000);
    fill(2, 5000);
    fill(3, 3104);
    setsongfile(path("longest.snd"));
    ASSERT_EQ(writesong(ed.file.songpath), WRITE_OK);
    const bytes longest = readfile(ed.file.songpath);
    ASSERT_EQ(longest.size(), 65536u);
    EXPECT_EQ(bytes(longest.begin() + 6, longest.begin() + 8), (bytes{0xFE, 0xFF}));

    // A note more, in a tone voice or in the noise voice, is one too many.
    ed.song.noisevoice.push_back(sndtyp{1, 0xE400, 0xF0});
    // The noise note leaves the four offsets unchanged; the length of 65541 is what is refused.
    ed.file.saved = FALSE;
    EXPECT_EQ(writesong(ed.file.songpath), WRITE_TOOLONG);
    ed.song.noisevoice.clear();
    ed.edit.curnote[2] = nullptr;
    newnode(3, sndtyp{1, 0, 0x9F});
    EXPECT_EQ(writesong(ed.file.songpath), WRITE_TOOLONG);
    // A refused song must leave the file already there untouched, and under a new name it must not
    // create one.
    EXPECT_EQ(readfile(ed.file.songpath), longest);
    EXPECT_EQ(ed.file.saved, FALSE);
    setsongfile(path("never.snd"));
    EXPECT_EQ(writesong(ed.file.songpath), WRITE_TOOLONG);
    struct stat st;
    EXPECT_NE(stat(ed.file.songpath.c_str(), &st), 0);
}

TEST_F(SoundFile, WriteFailuresAreReported)
{
    fill(1, 2);
    ed.file.saved = FALSE;
    // No file, or none that may take a song: a directory, a device.
    for (const std::string& name : {std::string(), path("no-such-dir/song.snd"), dir, std::string("/dev/full")}) {
        EXPECT_EQ(writesong(name), WRITE_NOFILE) << "name '" << name << "'";
        EXPECT_EQ(ed.file.saved, FALSE);
    }
    // The disk fills up half-way (a file size limit makes the write stop).
    fill(2, 2000);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write return an error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // The song needs 16 + 2002 * 5 = 10026 bytes, well over 4096. Lowering just the soft limit
    // lets it be raised again without privileges.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_EQ(writesong(path("full.snd")), WRITE_FAILED);
    // The limit holds for the whole process, so it is lifted right after the write.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(ed.file.saved, FALSE);
    // Neither a partial song nor a helper file may stay behind after a failed write.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

}  // namespace
