// Feeds saved inputs through the fuzz entries, outside the fuzzer: the seeds
// and the inputs that once failed stay checked in every build.
//
//   fuzzreplay TARGET FILE...        runs each file through the TARGET entry
//   fuzzreplay --mutate N TARGET FILE...
//                                    each file and N damaged copies of it:
//                                    bits flipped, bytes and chunk lengths
//                                    changed, slices cut, doubled or removed
//                                    (the same copies on every run)
//   fuzzreplay --convert DIR FILE... writes each file's bytes into DIR
//
// A file ending in .hex is text: hex bytes separated by blanks, "XX*N" for
// the byte XX N times (N decimal), "#" to the end of a line a comment.
// Any other file is taken as it is.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "entries.h"

namespace {

using bytes = std::vector<uint8_t>;

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "fuzzreplay: %s\n", what.c_str());
    std::exit(2);
}

bytes fromhex(const std::string& path, const std::string& text)
{
    bytes out;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); n++) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string w;
        while (words >> w) {
            const size_t star = w.find('*');
            const std::string hex = w.substr(0, star), count = star == std::string::npos ? "1" : w.substr(star + 1);
            const bool ok = hex.size() == 2 && std::isxdigit(static_cast<unsigned char>(hex[0])) &&
                            std::isxdigit(static_cast<unsigned char>(hex[1])) && !count.empty() &&
                            count.size() < 9 && count.find_first_not_of("0123456789") == std::string::npos;
            if (!ok)
                die(path + ":" + std::to_string(n) + ": not a byte: " + w);
            out.insert(out.end(), std::stoul(count), static_cast<uint8_t>(std::stoul(hex, nullptr, 16)));
        }
    }
    return out;
}

bytes load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        die("cannot read " + path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".hex") == 0)
        return fromhex(path, text);
    return bytes(text.begin(), text.end());
}

std::string basename(const std::string& path)
{
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".hex") == 0)
        name.resize(name.size() - 4);
    return name;
}

void convert(const std::string& dir, const std::string& path)
{
    const bytes b = load(path);
    const std::string out = dir + "/" + basename(path);
    std::ofstream f(out, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!f)
        die("cannot write " + out);
}

// The k-th damaged copy of b: one to four changes, each drawn from a
// generator seeded with k.
bytes mutated(bytes b, unsigned k)
{
    uint64_t state = 0x9E3779B97F4A7C15ull * (k + 1);
    auto next = [&](uint64_t n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return n ? state % n : 0;
    };
    const int changes = 1 + int(next(4));
    for (int c = 0; c < changes && !b.empty(); c++) {
        const size_t at = next(b.size());
        switch (next(6)) {
        case 0: b[at] ^= uint8_t(1 << next(8)); break;
        case 1: {
            static const uint8_t odd[] = {0x00, 0x7F, 0x80, 0xF0, 0xF7, 0xFF};
            b[at] = next(2) ? odd[next(6)] : uint8_t(next(256));
            break;
        }
        case 2: {
            // A chunk's length: 0, huge, or one more or less than it was.
            size_t chunk = b.size();
            for (size_t i = at; i + 8 <= b.size() && chunk == b.size(); i++)
                if (b[i] == 'M' && b[i + 1] == 'T')
                    chunk = i;
            if (chunk + 8 > b.size())
                break;
            static const uint32_t lengths[] = {0, 0xFFFFFFFF, 0x7FFFFFFF, 1};
            uint32_t n = uint32_t(b[chunk + 4]) << 24 | b[chunk + 5] << 16 | b[chunk + 6] << 8 | b[chunk + 7];
            n = next(2) ? lengths[next(4)] : n + (next(2) ? 1 : -1);
            for (int i = 0; i < 4; i++)
                b[chunk + 4 + i] = uint8_t(n >> (24 - 8 * i));
            break;
        }
        case 3: b.resize(at); break;
        case 4: {
            const size_t length = next(std::min<size_t>(b.size() - at, 64)) + 1;
            const bytes slice(b.begin() + long(at), b.begin() + long(at + length));
            b.insert(b.begin() + long(next(b.size())), slice.begin(), slice.end());
            break;
        }
        default: b.erase(b.begin() + long(at), b.begin() + long(std::min(b.size(), at + 1 + next(64)))); break;
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        die("usage: fuzzreplay TARGET FILE... | fuzzreplay --convert DIR FILE...");
    unsigned copies = 0;
    if (std::string(argv[1]) == "--mutate") {
        if (argc < 5)
            die("usage: fuzzreplay --mutate N TARGET FILE...");
        copies = unsigned(std::stoul(argv[2]));
        argv += 2;
        argc -= 2;
    }
    const std::string target = argv[1];
    if (target == "--convert") {
        for (int k = 3; k < argc; k++)
            convert(argv[2], argv[k]);
        return 0;
    }
    const struct { const char* name; void (*entry)(const uint8_t*, size_t); } targets[] = {
        {"readsong", fuzz_readsong},
        {"showpcx", fuzz_showpcx},
        {"loadcels", fuzz_loadcels},
        {"readmidi", fuzz_readmidi},
        {"readgame", fuzz_readgame},
    };
    for (const auto& t : targets) {
        if (target != t.name)
            continue;
        for (int k = 2; k < argc; k++) {
            const bytes b = load(argv[k]);
            std::printf("%s: %s (%zu bytes)\n", t.name, argv[k], b.size());
            std::fflush(stdout);
            t.entry(b.data(), b.size());
            for (unsigned k = 0; k < copies; k++) {
                const bytes m = mutated(b, k);
                t.entry(m.data(), m.size());
            }
        }
        std::printf("all %d inputs and %u damaged copies of each kept their promises\n", argc - 2, copies);
        return 0;
    }
    die("no target " + target);
}
