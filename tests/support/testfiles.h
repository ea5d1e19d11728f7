// Files for tests: a private scratch directory and whole-file reads and writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using bytes = std::vector<uint8_t>;

bytes readfile(const std::string& path);
void writefile(const std::string& path, const bytes& data);
// A fresh empty directory under the system's temporary directory, removed
// with everything in it when the test program ends.
std::string scratchdir();
