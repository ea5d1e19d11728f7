// The text form of the artwork: a legend of characters standing for palette
// indices, and named pixel grids written with those characters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using legend = std::map<char, uint8_t>;

struct grid {
    std::string kind;   // the word that opened it: "cel" or "icon"
    int number;         // the number written after "cel"; 0 for icons
    std::string name;
    int wid;
    int hig;
    std::vector<uint8_t> pixels;  // palette indices, row by row
    int line;                     // where it starts in its file, for messages
};

// Both readers throw std::runtime_error naming the file and line of a fault.
legend readlegend(const std::string& path);
// Grids open with a line "cel <number> <name>" or "icon <name>"; their rows
// follow, all of one width, up to a blank line or the next grid. Lines
// starting with '#' are comments.
std::vector<grid> readgrids(const std::string& path, const legend& chars);
