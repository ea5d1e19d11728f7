// Feeds saved inputs through the fuzz entries, outside the fuzzer: the seeds
// and the inputs that once failed stay checked in every build.
//
//   fuzzreplay TARGET FILE...        runs each file through the TARGET entry
//   fuzzreplay --convert DIR FILE... writes each file's bytes into DIR
//
// A file ending in .hex is text: hex bytes separated by blanks, "XX*N" for
// the byte XX N times (N decimal), "#" to the end of a line a comment.
// Any other file is taken as it is.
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        die("usage: fuzzreplay TARGET FILE... | fuzzreplay --convert DIR FILE...");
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
    };
    for (const auto& t : targets) {
        if (target != t.name)
            continue;
        for (int k = 2; k < argc; k++) {
            const bytes b = load(argv[k]);
            std::printf("%s: %s (%zu bytes)\n", t.name, argv[k], b.size());
            std::fflush(stdout);
            t.entry(b.data(), b.size());
        }
        std::printf("all %d inputs kept their promises\n", argc - 2);
        return 0;
    }
    die("no target " + target);
}
