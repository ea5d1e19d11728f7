// What the fuzz entries share: the input as a scratch file, and the check
// that stops the run on a broken promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file of this process under TMPDIR (or /tmp) holding the given bytes;
// the name depends only on what, so each entry reuses its own.
std::string scratchfile(const char* what, const uint8_t* data, size_t size);
// The name of such a file without writing it.
std::string scratchname(const char* what);
void removescratch(const char* what);

// Prints what went wrong and aborts, so that the fuzzer keeps the input.
[[noreturn]] void fuzzfail(const std::string& what);
inline void require(bool ok, const std::string& what)
{
    if (!ok)
        fuzzfail(what);
}
