#include "lzwpack.h"

#include <map>
#include <utility>

void lsbbits::put(unsigned code, unsigned width)
{
    for (unsigned k = 0; k < width; k++, at_++) {
        if (at_ % 8 == 0)
            bytes_.push_back(0);
        bytes_.back() |= uint8_t((code >> k & 1) << (at_ % 8));
    }
}

namespace {

constexpr unsigned STARTOVER = 256, END = 257, STARTBITS = 9, MAXBITS = 11, CODES = 1u << MAXBITS;

// What the unpacker knows after each code: the width of the code to come,
// and the code its next entry goes to (stored when the following code is
// read, never for the first code after a start).
struct unpackerstate {
    unsigned width = STARTBITS;
    unsigned next = END;
    bool first = true;

    void after(unsigned code)
    {
        if (code == STARTOVER) {
            *this = {STARTBITS, 258, true};
            return;
        }
        if (first) {
            first = false;
            return;
        }
        if (next > (1u << width) - 2 && width < MAXBITS)
            width++;
        next++;
    }
};

}  // namespace

std::vector<uint8_t> lzwpack(const std::vector<uint8_t>& data)
{
    lsbbits out;
    unpackerstate state;
    std::map<std::pair<unsigned, uint8_t>, unsigned> table;  // (prefix code, byte) -> code
    auto emit = [&](unsigned code) {
        out.put(code, state.width);
        state.after(code);
    };
    if (!data.empty()) {
        unsigned string = data[0];
        for (size_t at = 1; at < data.size(); at++) {
            const auto known = table.find({string, data[at]});
            if (known != table.end()) {
                string = known->second;
                continue;
            }
            emit(string);
            // Entry 257 is stored before any start-over but can never be
            // read: 257 ends the data.
            if (state.next == CODES) {
                emit(STARTOVER);
                table.clear();
            } else if (state.next != END) {
                table[{string, data[at]}] = state.next;
            }
            string = data[at];
        }
        emit(string);
    }
    emit(END);
    return out.bytes();
}
