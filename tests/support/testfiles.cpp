/*
 * Reads and writes whole files as bytes and hands out scratch directories. File errors on opening
 * are thrown as exceptions, so a test stops at the cause.
 */
#include "testfiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

bytes readfile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writefile(const std::string& path, const bytes& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

namespace {

// Every scratch directory of the test program, removed when it ends.
struct scratchdirs {
    std::vector<std::string> made;
    ~scratchdirs()
    {
        // Errors go into this variable because an exception must not leave a destructor.
        std::error_code ignored;
        for (const std::string& dir : made)
            std::filesystem::remove_all(dir, ignored);
    }
};

// As a global it is destroyed at normal program end, so a directory outlives the test that asked
// for it.
scratchdirs scratch;

}  // namespace

std::string scratchdir()
{
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR means /tmp.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vexitune-test-XXXXXX";
    // mkdtemp replaces the six X in place, so tmpl holds the real name afterwards.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot make a scratch directory");
    scratch.made.push_back(tmpl);
    return tmpl;
}
