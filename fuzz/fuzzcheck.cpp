/*
 * Builds a path from the process id and a tag, writes the input there, and deletes it by building
 * the same path again, so callers keep only the tag.
 */
#include "fuzzcheck.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

std::string scratchname(const char* what)
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/vexitune-fuzz-" + std::to_string(getpid()) + "-" +
           what;
}

std::string scratchfile(const char* what, const uint8_t* data, size_t size)
{
    const std::string name = scratchname(what);
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f)
        fuzzfail("cannot create " + name);
    const bool written = std::fwrite(data, 1, size, f) == size;
    // Buffered bytes may fail only at the close, so its result counts too.
    if (std::fclose(f) != 0 || !written)
        fuzzfail("cannot write " + name);
    return name;
}

void removescratch(const char* what)
{
    std::remove(scratchname(what).c_str());
}

void fuzzfail(const std::string& what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}
