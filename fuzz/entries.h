// The readers of outside files, each driven by one input file's bytes and
// checked against what the file format promises. Every entry aborts on a
// broken promise; the fuzzer targets and the seed replay both call them.
#pragma once

#include <cstddef>
#include <cstdint>

// readsong on the bytes; a song that fits the format is written back with
// writesong and read again, and must give the same three voices.
void fuzz_readsong(const uint8_t* data, size_t size);
// showpcx on the bytes as a picture file; the screen must show the decoded
// rows.
void fuzz_showpcx(const uint8_t* data, size_t size);
// loadcels on the bytes as an icon file, then every cel drawn across the
// screen edges.
void fuzz_loadcels(const uint8_t* data, size_t size);
// The MIDI reader and the import (arranged, and by hand in concert pitch
// with the noise voice) on the bytes as a MIDI file.
void fuzz_readmidi(const uint8_t* data, size_t size);
// The game reader: a sound table file and a volume cut from the bytes, each
// placed resource read and the LZW run on the volume's bytes.
void fuzz_readgame(const uint8_t* data, size_t size);
