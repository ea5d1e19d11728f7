// The editor's song and its file: the song read from and written to a sound
// file through the codec (codec.h), the three tone voices to and from the
// voice lists, the noise voice to and from noisevoice, its records
// unchanged. Nothing here draws or sets the edit state: the caller shows
// the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/soundpath.h"

// The song's file from now on: songpath becomes the path made absolute
// against the current directory, fname its last part, gamesound the number
// of the game's sound the path names (GAMEDIR/sound.NNN), -1 for a plain
// file. Every way a song gets a file (Open, Save As, a file named at start)
// goes through here, so that a save writes where the song came from
// wherever the dialogs have left the current directory since. An empty
// path: the song has no file.
void setsongfile(const std::string& path, int gamesound = -1);

// What the screen and the window's title call the song: fname without its
// directory; a game's sound with the game's directory before it
// ("kq1/sound.012").
std::string songname();

enum readresult {
    READ_OK,      // the song was replaced by the file's voices
    READ_NOFILE,  // the file cannot be opened; nothing changed
    READ_NOTAGI,  // no 8 as the first offset, or under 16 bytes; nothing changed
};

// Reads the named file (absolute, or relative to the current directory) into
// the three voices; only a regular file is read (a link counts as what it
// leads to), and nothing waits on a pipe or a device. On READ_OK: the file
// is the song's (setsongfile), every cursor and pos stand on the
// first note and saved is TRUE; the caller then makes voice 1 current,
// brings the current-note panel up to date (changecurnote) and redraws.
// A header that promises more than the file holds gives the records that are
// there: reading a voice stops at the end of the file, a partial record
// at the end is dropped, and no voice reads past offset 65535. The noise
// voice runs from the fourth offset to its FF FF, or to the end of the file.
// A path that names a game's sound (gamesoundat: no file of that name is
// there) reads that sound from the game.
readresult readsong(const std::string& name);
// Reads the game's sound as readsong reads a file, whatever file sits
// beside it: the song's file becomes GAMEDIR/sound.NNN as a game's sound. A
// number without an entry, a missing volume or a resource that is not
// whole is READ_NOFILE; bytes that are no song READ_NOTAGI.
readresult readsong(const gamesoundref& sound);

struct song;
// The voice lists and the noise voice become the song's, every cursor and
// pos on the first note.
void takesong(const song& s);
// The editor's song as a value: the voice lists and the noise voice.
song songvalue();

// The song as the bytes of a sound file; empty when it has more than 13104
// notes, noise voice included, which the 16-bit offsets cannot hold.
std::vector<uint8_t> songbytes();

enum writeresult {
    WRITE_OK,       // written; saved is TRUE
    WRITE_NOFILE,   // the file cannot be created
    WRITE_TOOLONG,  // more than 13104 notes: the offsets would not fit 16 bits
    WRITE_FAILED,   // created, but writing, flushing or renaming it failed
    WRITE_REFUSED,  // the game took no sound: not a game, read-only, no volumes, full, too long
                    // for a resource, or the number taken where it was not to be replaced
};

// Writes the song to the file at path (absolute, or relative to the current
// directory) with the safe writer: whatever fails, the file that was there
// is left whole. A name that is no regular file, or one the user may not
// write, is WRITE_NOFILE. Cursors, pos, fname and songpath are left as they
// are. WRITE_TOOLONG touches no file. On WRITE_OK the caller erases the
// "File not saved." area of the status line, the pointer taken off.
writeresult writesong(const std::string& path);
// Writes the song into the game as its sound (savegamesound): over the
// sound the number has only when replace is true. Whatever fails, the game
// is as it was. Otherwise as for a file.
writeresult writesong(const gamesoundref& sound, bool replace);
