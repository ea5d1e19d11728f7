// The background picture: a 320x200 PCX file decoded straight to the screen
// through a 4 KB block reader.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

extern uint8_t block2[4097];  // the block buffer; each read fills the first 4,096 bytes
extern int t;                 // index of the next byte to hand out
extern int mt;                // bytes the last read delivered

// The next byte of f1, reading a new block when the current one is used up.
// Once the file is exhausted it yields 0 (and tries the file again next time).
uint8_t byteread(std::FILE* f1);

// Draws the whole picture file; a file that cannot be opened is fatal.
void showpcx(const std::string& name);
