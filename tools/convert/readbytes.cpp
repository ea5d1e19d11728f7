/*
 * Loads a whole file into memory, giving the text of a system error number when that fails.
 */
#include "convert/readbytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

bool readbytes(const std::string& path, std::vector<uint8_t>& file, std::string& why)
{
    std::error_code err;
    // On Linux a directory can open as a stream and fail only on reading, so it is refused first.
    if (std::filesystem::is_directory(path, err)) {
        why = std::strerror(EISDIR);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = std::strerror(EIO);
        return false;
    }
    return true;
}
