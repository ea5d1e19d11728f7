// An output file that appears whole or not at all: it is written under a
// temporary name beside its final one and only then given that name, so a
// failed conversion leaves nothing behind and never half a file.
#pragma once

#include <string>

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
