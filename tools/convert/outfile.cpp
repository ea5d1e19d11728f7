#include "convert/outfile.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

outfile::outfile(const std::string& path) : path_(path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = dir + "." + name + ".partXXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0)
        return;
    // mkstemp makes the file private; the output gets the usual mode.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    temp_ = buf.data();
}

outfile::~outfile()
{
    if (!temp_.empty())
        unlink(temp_.c_str());
}

bool outfile::publish(bool replace)
{
    if (replace) {
        if (std::rename(temp_.c_str(), path_.c_str()) != 0)
            return false;
        temp_.clear();
        return true;
    }
    // A hard link fails when the name exists, whatever it is: no window
    // between a test for the name and taking it.
    if (link(temp_.c_str(), path_.c_str()) != 0)
        return false;
    unlink(temp_.c_str());
    temp_.clear();
    return true;
}
