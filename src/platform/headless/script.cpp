/*
 * Turns the text of a replay script into the list of events that delivery.cpp hands to the
 * program. parse_script goes through the text line by line, and the parser helpers check and
 * convert the words of each line. Most actions give one event, but typed text gives one per
 * character and a click gives three. Any mistake throws script_error with its line number, so the
 * caller gets either the complete list or nothing.
 */
#include "platform/headless/script.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "platform/platform.h"

namespace {

// One struct serves both tables: code is a character code in charnames and a scan code in
// extnames.
struct namedkey {
    const char* name;
    uint8_t code;
};

// Keys that give a character code.
const namedkey charnames[] = {
    {"esc", 27}, {"enter", 13}, {"backspace", 8}, {"tab", 9}, {"space", 32},
};

// Keys that give 0 and then their PC scan code.
const namedkey extnames[] = {
    {"f1", 59},   {"f2", 60},   {"f3", 61},    {"f4", 62},   {"f5", 63},  {"f6", 64},
    {"f7", 65},   {"f8", 66},   {"f9", 67},    {"f10", 68},  {"f11", 133}, {"f12", 134},
    {"home", 71}, {"up", 72},   {"pgup", 73},  {"left", 75}, {"right", 77}, {"end", 79},
    {"down", 80}, {"pgdn", 81}, {"ins", 82},   {"del", 83},
};

// Alt+letter gives the scan code of the letter's key; the keyboard rows
// run q-p from 16, a-l from 30, z-m from 44.
bool altletter(char c, uint8_t* scan)
{
    const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const uint8_t starts[] = {16, 30, 44};
    // The position in the row is added to the row's first code: alt-d is in row 1 at index 2, so
    // 30 + 2 = 32. The test of c is needed because strchr also finds the terminating zero.
    // Capitals match no row.
    for (int r = 0; r < 3; r++)
        if (const char* p = std::strchr(rows[r], c); p && c) {
            *scan = static_cast<uint8_t>(starts[r] + (p - rows[r]));
            return true;
        }
    return false;
}

// Looks in the table first, then tries alt- with exactly one more character. On false, scan is
// left unset, so callers use it only after true.
bool extname(const std::string& word, uint8_t* scan)
{
    for (const namedkey& k : extnames)
        if (word == k.name) {
            *scan = k.code;
            return true;
        }
    if (word.size() == 5 && word.compare(0, 4, "alt-") == 0) {
        const char c = word[4];
        if (c >= '1' && c <= '9') {  // Alt+1 .. Alt+9 are 120 .. 128, Alt+0 129
            *scan = static_cast<uint8_t>(120 + (c - '1'));
            return true;
        }
        if (c == '0') {
            *scan = 129;
            return true;
        }
        return altletter(c, scan);
    }
    return false;
}

// False for an empty word, so that the conversions after it have at least one digit. The cast is
// there because isdigit is undefined for negative char values.
bool alldigits(const std::string& word)
{
    if (word.empty())
        return false;
    for (const char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Carries the number of the line being read, so that each helper can report a mistake without
// being passed it.
struct parser {
    int line;

    [[noreturn]] void error(const std::string& message) const { throw script_error(line, message); }

    // A word that is no number or is too long is replaced by max + 1, which fails the same range
    // check as a number that is too large. Zero would not do, since x, y and the exit status allow
    // it. Leading zeros are harmless: 08 is read as decimal 8.
    uint32_t number(const std::string& word, uint32_t min, uint32_t max, const char* what) const
    {
        // Nine digits at most, so that the conversion cannot overflow.
        const unsigned long n = alldigits(word) && word.size() <= 9 ? std::stoul(word) : max + 1ul;
        if (n < min || n > max)
            error(std::string(what) + " must be a number from " + std::to_string(min) + " to " +
                  std::to_string(max) + ", not '" + word + "'");
        return static_cast<uint32_t>(n);
    }

    // Wheel notches: 1 to 100 towards the person, -1 to -100 away.
    int notches(const std::string& word) const
    {
        // A lone minus sign is not taken as a sign, so it fails the digit test. That test and the
        // length test come before stoi, which would throw on other text. For -5 the digits are 5
        // and the result is -5.
        const bool away = word.size() > 1 && word[0] == '-';
        const std::string digits = away ? word.substr(1) : word;
        if (!alldigits(digits) || digits.size() > 3 || std::stoi(digits) < 1 || std::stoi(digits) > 100)
            error("the notches must be a number from 1 to 100 or -1 to -100, not '" + word + "'");
        return away ? -std::stoi(digits) : std::stoi(digits);
    }

    // A key as written after "key" or "burst": a name, one character, or a
    // character code of two or more digits.
    keystroke key(const std::string& word) const
    {
        // The order of the tests decides what a word means. One character stands for itself, so 5
        // types the digit (code 53), while 27 has two digits and is taken as the code of Esc.
        for (const namedkey& k : charnames)
            if (word == k.name)
                return {k.code, 0};
        // Ctrl with a letter types its control code, 1 to 26.
        if (word.size() == 6 && word.compare(0, 5, "ctrl-") == 0 && word[5] >= 'a' && word[5] <= 'z')
            return {static_cast<uint8_t>(word[5] - 'a' + 1), 0};
        // Extended names work here too; a ch of 0 marks the key as extended.
        uint8_t scan;
        if (extname(word, &scan))
            return {0, scan};
        if (word.size() == 1)
            return {static_cast<uint8_t>(word[0]), 0};
        if (alldigits(word))
            return {static_cast<uint8_t>(number(word, 1, 255, "a character code")), 0};
        error("unknown key '" + word + "'");
    }

    keystroke extkey(const std::string& word) const
    {
        // Unlike in key(), a single digit is a number here: ext 5 gives scan code 5.
        uint8_t scan;
        if (extname(word, &scan))
            return {0, scan};
        if (alldigits(word))
            return {0, static_cast<uint8_t>(number(word, 1, 255, "a scan code"))};
        error("unknown extended key '" + word + "'");
    }

    void args(const std::vector<std::string>& words, size_t n) const
    {
        if (words.size() - 1 != n)
            error("'" + words[0] + "' takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments"));
    }
};

// Also removes the carriage return of a CRLF line. Blanks at the end go too, so a type line cannot
// end in typed blanks.
std::string trimmed(const std::string& s)
{
    const char* space = " \t\r\n";
    const size_t b = s.find_first_not_of(space);
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(space) - b + 1);
}

std::vector<std::string> words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

}  // namespace

std::vector<script_event> parse_script(const std::string& text)
{
    std::vector<script_event> out;
    std::istringstream in(text);
    std::string raw;
    parser p{0};
    bool ended = false;  // an expect-exit was read: nothing may follow
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so that messages match the line
        // numbers an editor shows.
        p.line++;
        const std::string s = trimmed(raw);
        if (s.empty() || s[0] == '#')
            continue;
        // Checked after the skip, so blank lines and comments may still follow expect-exit.
        if (ended)
            p.error("nothing may follow expect-exit");
        const std::vector<std::string> w = words(s);
        const std::string& verb = w[0];
        // Starts as a keys event, so the key verbs only fill in keys. The trimmed line is kept for
        // the message about an action that is not taken.
        script_event e{action::keys, p.line, s, {}, 0, 0, false, 0, 0, {}};
        if (verb == "key") {
            p.args(w, 1);
            e.keys.push_back(p.key(w[1]));
        } else if (verb == "ext") {
            p.args(w, 1);
            e.keys.push_back(p.extkey(w[1]));
        } else if (verb == "burst") {
            if (w.size() < 2)
                p.error("'burst' needs at least one key");
            // All keys go into one event, which deliver() puts into the buffer in a single poll.
            for (size_t i = 1; i < w.size(); i++)
                e.keys.push_back(p.key(w[i]));
        } else if (verb == "type") {
            // Everything after the one separating blank is typed, blanks too.
            if (s.size() <= 5)
                p.error("'type' needs the text to type");
            // Skips the four letters and one separator: with two blanks before hi, the typed text
            // is a blank, h and i.
            const std::string typed = s.substr(5);
            for (const char c : typed) {
                if (c < 32 || c > 126)
                    p.error("'type' takes printable characters only");
                // Replaces the previous character, so each event holds one key. The continue below
                // keeps the last one from being added twice.
                e.keys = {keystroke{static_cast<uint8_t>(c), 0}};
                out.push_back(e);
            }
            continue;
        } else if (verb == "move" || verb == "click") {
            p.args(w, 2);
            e.what = action::move;
            e.x = static_cast<int>(p.number(w[1], 0, SCREEN_W - 1, "x"));
            e.y = static_cast<int>(p.number(w[2], 0, SCREEN_H - 1, "y"));
            if (verb == "click") {
                // A click adds the move and the press here; the release is left in e for the
                // common push at the end of the loop.
                out.push_back(e);
                e.what = action::button;
                e.down = true;
                out.push_back(e);
                e.down = false;
            }
        } else if (verb == "wheel") {
            p.args(w, 1);
            e.what = action::wheel;
            e.notches = p.notches(w[1]);
        } else if (verb == "down" || verb == "up") {
            p.args(w, 0);
            e.what = action::button;
            e.down = verb == "down";
        } else if (verb == "hold") {
            p.args(w, 1);
            e.what = action::hold;
            // At least 1, because follow() decrements the unsigned count before comparing it with
            // zero, and 0 would wrap round to 4294967295 reads.
            e.count = p.number(w[1], 1, 1000000, "the number of mouse reads");
        } else if (verb == "wait") {
            p.args(w, 1);
            e.what = action::wait;
            e.count = p.number(w[1], 1, 100000000, "the time in ms");
        } else if (verb == "stall") {
            p.args(w, 1);
            e.what = action::stall;
            // Zero is refused because clock_stalling takes it to mean that no stall is pending.
            e.count = p.number(w[1], 1, 100000000, "the time in ms");
        } else if (verb == "shot") {
            p.args(w, 1);
            if (w[1].find('/') != std::string::npos || w[1] == "." || w[1] == "..")
                p.error("a screenshot is a plain file name in the output directory");
            e.what = action::shot;
            e.name = w[1];
        } else if (verb == "expect-exit") {
            p.args(w, 1);
            e.what = action::expect_exit;
            e.count = p.number(w[1], 0, 255, "the exit status");
            ended = true;
        } else {
            p.error("unknown action '" + verb + "'");
        }
        out.push_back(e);
    }
    return out;
}
