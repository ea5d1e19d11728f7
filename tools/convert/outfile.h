// An output file that appears whole or not at all: it is written under a
// temporary name beside its final one and only then given that name, so a
// failed conversion leaves nothing behind and never half a file; nor does
// one stopped by a signal, once remove_partial_on_signals has been called.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class outfile {
public:
    // Creates the temporary file (exclusively: an existing name, or a
    // link planted there, is never followed). ok() tells whether it worked.
    explicit outfile(const std::string& path);
    // Removes the temporary file unless it was published.
    ~outfile();
    outfile(const outfile&) = delete;
    outfile& operator=(const outfile&) = delete;

    bool ok() const { return !temp_.empty(); }
    // Where the writer writes.
    const std::string& temp() const { return temp_; }
    // Gives the written file its final name. Without replace an existing
    // file of that name is kept and publishing fails with EEXIST in errno.
    bool publish(bool replace);

private:
    std::string path_;
    std::string temp_;
};

// SIGINT, SIGTERM and SIGHUP remove the temporary file being written, then
// end the program by that signal as if not caught (status 130, 143...).
void remove_partial_on_signals();

// Writes the bytes to the file at path; false with errno set when that
// fails.
bool writebytes(const std::string& path, const std::vector<uint8_t>& bytes);
