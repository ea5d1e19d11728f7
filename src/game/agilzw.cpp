#include "game/agilzw.h"

#include <array>

namespace {

constexpr unsigned STARTOVER = 256, END = 257;
constexpr unsigned STARTBITS = 9, MAXBITS = 11;
constexpr unsigned CODES = 1u << MAXBITS;  // an 11-bit code reaches no further

class bitreader {
public:
    explicit bitreader(const std::vector<uint8_t>& data) : data_(data) {}
    // The next code of width bits; none past the end of the data.
    std::optional<unsigned> code(unsigned width)
    {
        if (at_ + width > 8 * data_.size())
            return std::nullopt;
        unsigned value = 0;
        for (unsigned k = 0; k < width; k++, at_++)
            value |= unsigned(data_[at_ / 8] >> (at_ % 8) & 1) << k;
        return value;
    }

private:
    const std::vector<uint8_t>& data_;
    size_t at_ = 0;
};

// Entry k of the table: the string of its prefix code, then one byte.
struct entry {
    uint16_t prefix;
    uint8_t last;
    uint16_t size;  // bytes in the whole string
};

class table {
public:
    table()
    {
        for (unsigned c = 0; c < 256; c++)
            entries_[c] = {0, uint8_t(c), 1};
    }
    bool known(unsigned code, unsigned next) const { return code < 256 || (code >= 258 && code < next && code < CODES); }
    uint8_t first(unsigned code) const
    {
        while (code >= 256)
            code = entries_[code].prefix;
        return uint8_t(code);
    }
    void add(unsigned at, unsigned prefix, uint8_t last)
    {
        if (at < CODES)
            entries_[at] = {uint16_t(prefix), last, uint16_t(entries_[prefix].size + 1)};
    }
    // Appends the string of code to out.
    void put(unsigned code, std::vector<uint8_t>& out) const
    {
        const size_t begin = out.size();
        out.resize(begin + entries_[code].size);
        for (size_t at = out.size(); at-- > begin;) {
            out[at] = entries_[code].last;
            code = entries_[code].prefix;
        }
    }

private:
    std::array<entry, CODES> entries_{};
};

}  // namespace

std::optional<std::vector<uint8_t>> lzwunpack(const std::vector<uint8_t>& data, size_t length)
{
    bitreader in(data);
    table t;
    std::vector<uint8_t> out;
    out.reserve(length);
    unsigned width = STARTBITS, next = 257;
    constexpr unsigned NONE = ~0u;
    unsigned prev = NONE;  // none at the start and after a start-over
    while (out.size() < length) {
        const std::optional<unsigned> code = in.code(width);
        if (!code || *code == END)
            return std::nullopt;
        if (*code == STARTOVER) {
            width = STARTBITS;
            next = 258;
            prev = NONE;
            continue;
        }
        if (prev == NONE) {
            if (*code >= 256)
                return std::nullopt;
            out.push_back(uint8_t(*code));
            prev = *code;
            continue;
        }
        // A code one past the table is the string of the one before it,
        // ended by its own first byte.
        const bool known = t.known(*code, next);
        if (!known && *code != next)
            return std::nullopt;
        const uint8_t first = known ? t.first(*code) : t.first(prev);
        if (next > (1u << width) - 2 && width < MAXBITS)
            width++;
        t.add(next, prev, first);
        next++;
        t.put(*code, out);
        prev = *code;
    }
    out.resize(length);
    return out;
}
