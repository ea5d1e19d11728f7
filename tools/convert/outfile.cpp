#include "convert/outfile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file being written, for the signal handler: it may not
// allocate, so the name is kept in a fixed buffer, empty when none.
char partial[4096];

void removepartial(int sig)
{
    if (partial[0])
        unlink(partial);
    signal(sig, SIG_DFL);
    raise(sig);
}

// Signals wait while the name changes or a file is made and named.
struct holdsignals {
    sigset_t old;
    holdsignals()
    {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &old);
    }
    ~holdsignals() { sigprocmask(SIG_SETMASK, &old, nullptr); }
};

// The name the signal handler removes.
void setpartial(const std::string& name)
{
    const holdsignals hold;
    if (name.size() < sizeof partial)
        std::memcpy(partial, name.c_str(), name.size() + 1);
    else
        partial[0] = '\0';
}

}  // namespace

void remove_partial_on_signals()
{
    struct sigaction act {};
    act.sa_handler = removepartial;
    sigemptyset(&act.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &act, nullptr);
}

outfile::outfile(const std::string& path) : path_(path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = dir + "." + name + ".partXXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const holdsignals hold;
    const int fd = mkstemp(buf.data());
    if (fd < 0)
        return;
    // mkstemp makes the file private; the output gets the usual mode.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    temp_ = buf.data();
    setpartial(temp_);
}

outfile::~outfile()
{
    if (!temp_.empty())
        unlink(temp_.c_str());
    setpartial("");
}

bool writebytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int error = errno;
    if (std::fclose(f) != 0)
        return false;
    errno = error;
    return written;
}

bool outfile::publish(bool replace)
{
    if (replace) {
        if (std::rename(temp_.c_str(), path_.c_str()) != 0)
            return false;
        setpartial("");
        temp_.clear();
        return true;
    }
    // A hard link fails when the name exists, whatever it is: no window
    // between a test for the name and taking it.
    if (link(temp_.c_str(), path_.c_str()) != 0)
        return false;
    setpartial("");
    unlink(temp_.c_str());
    temp_.clear();
    return true;
}
