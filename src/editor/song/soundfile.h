// Reading and writing songs as AGI sound resources: a header of four
// little-endian voice offsets, then 5-byte note records per voice, each
// voice ended by FF FF. The three tone voices go to and from the voice
// lists, the noise voice to and from noisevoice, its records unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern std::string fname;  // the current file name; empty when there is none
extern char saved;         // TRUE while the song equals the file last read or written

// fname without its directory: what the screen and the window's title show.
std::string songname();

enum readresult {
    READ_OK,      // the song was replaced by the file's voices
    READ_NOFILE,  // the file cannot be opened; nothing changed
    READ_NOTAGI,  // no 8 as the first offset, or under 16 bytes; nothing changed
};

// Reads the named file (relative to the current directory) into the three
// voices. On READ_OK: fname is the name, every cursor and pos stand on the
// first note, curvoice is 1 and saved is TRUE; the caller then brings the
// current-note panel up to date (changecurnote) and redraws the screen.
// A header that promises more than the file holds gives the records that are
// there: reading a voice stops at the end of the file, a partial record
// at the end is dropped, and no voice reads past offset 65535. The noise
// voice runs from the fourth offset to its FF FF, or to the end of the file.
readresult readsong(const std::string& name);

// The song as the bytes of a sound file; empty when it has more than 13104
// notes, noise voice included, which the 16-bit offsets cannot hold.
std::vector<uint8_t> songbytes();

enum writeresult {
    WRITE_OK,       // written; saved is TRUE and the status indicator erased
    WRITE_NOFILE,   // the file cannot be created
    WRITE_TOOLONG,  // more than 13104 notes: the offsets would not fit 16 bits
    WRITE_FAILED,   // created, but writing, flushing or renaming it failed
};

// Writes the song to fname. Cursors, pos and fname are left as they are.
// The bytes go to a new file beside it that takes the name only when it is
// complete: whatever fails, the file that was there is left whole.
// WRITE_TOOLONG touches no file. On WRITE_OK the "File not saved." area of
// the status line is erased; the caller takes the pointer off around the call.
writeresult writesong();
