/*
 * Turns a text description into a picture, reading it line by line and drawing each command at
 * once, so later commands paint over earlier ones. The first word of a line picks the branch,
 * which reads its numbers into a shared array and then calls a drawing primitive or one of the
 * helpers here. A fault throws with the path and line number, and whatever was drawn before it
 * stays on the screen.
 */
#include "backdrop.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "celnames.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"

namespace {

void drawicon(const grid& g, int x, int y)
{
    for (int r = 0; r < g.hig; r++)
        for (int c = 0; c < g.wid; c++) {
            // Pixels lie row by row: in an icon 5 wide, row 2, column 3 is pixel 2 * 5 + 3 = 13.
            const uint8_t v = g.pixels[r * g.wid + c];
            // Value 3 is not drawn, so the picture underneath shows through there.
            if (v != 3)
                pset(x + c, y + r, v);
        }
}

void bevel(int x1, int y1, int x2, int y2, uint8_t light, uint8_t dark)
{
    line13(x1, y1, x2, y1, light);
    line13(x1, y1, x1, y2, light);
    // The dark edges come last so that they win the corners they share with the light ones.
    line13(x1, y2, x2, y2, dark);
    line13(x2, y1, x2, y2, dark);
}

// The rest of a command line after its numbers, without the blank before it.
std::string rest(std::istringstream& words)
{
    std::string text;
    std::getline(words, text);
    const size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? "" : text.substr(start);
}

}  // namespace

void drawbackdrop(const std::string& path, const std::vector<grid>& icons)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot be read");
    std::string text;
    for (int line = 1; std::getline(in, text); line++) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream words(text);
        std::string op;
        // A blank line fails the extraction and is skipped; op[0] is read only once op holds a
        // character.
        if (!(words >> op) || op[0] == '#')
            continue;
        const auto fault = [&](const std::string& what) {
            throw std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
        };
        int a[6];
        // Fills a[0] to a[n - 1], so n must not exceed the 6 places of a.
        const auto numbers = [&](int n) {
            for (int i = 0; i < n; i++)
                if (!(words >> a[i]))
                    fault(op + " needs " + std::to_string(n) + " numbers");
        };
        // The range is checked before narrowing, since 256 would otherwise wrap to colour 0
        // unnoticed.
        const auto colour = [&](int v) {
            if (v < 0 || v > 255)
                fault("colour " + std::to_string(v) + " is not a palette index");
            return static_cast<uint8_t>(v);
        };
        if (op == "fillbox") {
            numbers(6);
            fillbox(a[0], a[1], a[2], a[3], colour(a[4]), colour(a[5]));
        } else if (op == "box") {
            numbers(5);
            box13(a[0], a[1], a[2], a[3], colour(a[4]));
        } else if (op == "line") {
            numbers(5);
            line13(a[0], a[1], a[2], a[3], colour(a[4]));
        } else if (op == "bevel") {
            numbers(6);
            bevel(a[0], a[1], a[2], a[3], colour(a[4]), colour(a[5]));
        } else if (op == "text" || op == "rtext") {
            numbers(3);
            // Reads on from where the numbers stopped, so it must come after numbers(3).
            const std::string s = rest(words);
            if (op == "text")
                writexy(a[0], a[1], s.c_str(), colour(a[2]));
            else
                writeheb(a[0], a[1], s.c_str(), colour(a[2]));
        } else if (op == "cel") {
            std::string name;
            words >> name;
            const uint8_t num = celnumber(name);
            if (!num)
                fault("no cel is named \"" + name + "\"");
            numbers(2);
            putcel(num, a[0], a[1]);
        } else if (op == "icon") {
            std::string name;
            words >> name;
            const grid* found = nullptr;
            // The search runs to the end, so of two icons with the same name the last is drawn.
            for (const grid& g : icons)
                if (g.name == name)
                    found = &g;
            if (!found)
                fault("no icon is named \"" + name + "\"");
            numbers(2);
            drawicon(*found, a[0], a[1]);
        } else {
            fault("unknown command \"" + op + "\"");
        }
    }
}
