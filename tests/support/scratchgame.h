// Games for tests: a copy of a test game to write into, entries and
// resources crafted into it, and what the game holds read back.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "testfiles.h"

// Copies the test game tests/data/games/NAME into INTO/NAME (INTO made
// when missing); its path.
std::string copygame(const std::string& name, const std::string& into);

// Every file of the game's directory by name, with its bytes.
std::map<std::string, bytes> gamefiles(const std::string& gamedir);

// The bytes of the game's sound; empty when it cannot be read.
bytes gamesoundbytes(const std::string& gamedir, int number);

// Appends a resource holding data to VOL.0 of a version 2 game; its offset.
uint32_t appendresource(const std::string& gamedir, const bytes& data);

// Points the version 2 game's SNDDIR entry of the number at the place,
// growing the table with empty entries to reach it.
void setentry(const std::string& gamedir, int number, unsigned volume, uint32_t offset);
