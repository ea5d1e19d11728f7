/*
 * Reads the character legend and the pixel grids that are written with it. The legend has to be
 * read first, since each grid row is turned into palette indices through it as it is read. Both
 * readers go line by line, trim the line end, skip comments and throw at the first fault, so a
 * caller gets a complete result or none.
 */
#include "celtext.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Marked noreturn because the readers rely on it: the code after a call may assume the check held.
[[noreturn]] void fault(const std::string& path, int line, const std::string& what)
{
    throw std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
}

std::ifstream openfile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot be read");
    return in;
}

// Only a '#' in the first column counts, so a grid row cannot begin with that character.
bool comment(const std::string& s)
{
    return !s.empty() && s[0] == '#';
}

// Trailing blanks, and the carriage return of a file edited elsewhere, are no pixels.
std::string trimmed(std::string s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

}  // namespace

legend readlegend(const std::string& path)
{
    std::ifstream in = openfile(path);
    legend chars;
    std::string text;
    for (int line = 1; std::getline(in, text); line++) {
        text = trimmed(text);
        if (text.empty() || comment(text))
            continue;
        std::istringstream words(text);
        std::string ch;
        int index = -1;
        words >> ch >> index;
        if (ch.size() != 1 || index < 0 || index > 255)
            fault(path, line, "expected a character and a palette index 0-255");
        // emplace leaves an existing entry alone and reports false, which is how a repeated
        // character shows.
        if (!chars.emplace(ch[0], static_cast<uint8_t>(index)).second)
            fault(path, line, std::string("character '") + ch + "' is given twice");
    }
    return chars;
}

std::vector<grid> readgrids(const std::string& path, const legend& chars)
{
    std::ifstream in = openfile(path);
    std::vector<grid> grids;
    grid* open = nullptr;  // the grid whose rows are being read
    std::string text;
    for (int line = 1; std::getline(in, text); line++) {
        text = trimmed(text);
        if (comment(text))
            continue;
        if (text.empty()) {
            // A blank line closes the grid, while a comment between two rows leaves it open.
            open = nullptr;
            continue;
        }
        std::istringstream words(text);
        std::string kind;
        words >> kind;
        if (kind == "cel" || kind == "icon") {
            grid g{kind, 0, "", 0, 0, {}, line};
            if (kind == "cel")
                words >> g.number;
            words >> g.name;
            // With the number left out, as in "cel Left", reading it fails and the name stays
            // empty, so the line is refused.
            if (g.name.empty() || (kind == "cel" && g.number <= 0))
                fault(path, line, "expected \"cel <number> <name>\" or \"icon <name>\"");
            grids.push_back(g);
            // Taken anew after each push_back, which may move the grids and leave the old pointer
            // dangling.
            open = &grids.back();
            continue;
        }
        if (!open)
            fault(path, line, "a grid row outside a grid");
        // The first row sets the width: after a row of 12 characters, one of 11 is a fault.
        if (open->hig == 0)
            open->wid = static_cast<int>(text.size());
        else if (static_cast<int>(text.size()) != open->wid)
            fault(path, line, open->name + ": rows of different widths");
        for (char c : text) {
            const auto found = chars.find(c);
            if (found == chars.end())
                fault(path, line, std::string("character '") + c + "' is not in the legend");
            open->pixels.push_back(found->second);
        }
        open->hig++;
    }
    for (const grid& g : grids)
        if (g.hig == 0)
            fault(path, g.line, g.name + " has no rows");
    return grids;
}
