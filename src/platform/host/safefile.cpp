// Writing a file so that a failed or interrupted write never costs the file
// that was there: the new bytes take the name only once they are all on disk.
#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest part of the name that goes into the hidden file beside it.
constexpr size_t STANDINNAME = 200;

std::string dirof(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseof(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a name leads through symbolic links, even to a file that is not
// there yet; the name itself when it is no link.
std::string linktarget(std::string path)
{
    for (int hops = 0; hops < 40; hops++) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string to(PATH_MAX, '\0');
        const ssize_t n = readlink(path.c_str(), to.data(), to.size());
        if (n <= 0)
            return path;
        to.resize(static_cast<size_t>(n));
        if (to[0] != '/' && path.find('/') != std::string::npos)
            to = dirof(path) + "/" + to;
        path = to;
    }
    return path;
}

bool writeall(int fd, const std::vector<uint8_t>& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new file gets the bits a plain create would give it.
mode_t newfilemode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A device has no earlier content to keep and must not be replaced by a
// file: it is written as it is.
plat_written inplace(const std::string& path, const std::vector<uint8_t>& data)
{
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return plat_written::nocreate;
    const bool written = writeall(fd, data);
    const bool closed = close(fd) == 0;
    return written && closed ? plat_written::done : plat_written::broken;
}

// The rename is on disk only once the directory is; the file is complete
// either way, so a failure here changes nothing for the caller.
void syncdir(const std::string& dir)
{
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

}  // namespace

plat_written plat_writefile(const std::string& name, const std::vector<uint8_t>& data, bool replace)
{
    if (name.empty())
        return plat_written::nocreate;
    struct stat old;
    if (!replace && lstat(name.c_str(), &old) == 0)
        return plat_written::exists;
    const std::string target = replace ? linktarget(name) : name;
    const bool existed = replace && stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode))
        return plat_written::nocreate;
    if (existed && !S_ISREG(old.st_mode))
        return inplace(target, data);

    std::string standin = dirof(target) + "/." + baseof(target).substr(0, STANDINNAME) + ".XXXXXX";
    const int fd = mkstemp(standin.data());
    if (fd < 0)
        return plat_written::nocreate;
    bool ok = writeall(fd, data);
    if (ok && existed && (old.st_uid != geteuid() || old.st_gid != getegid())) {
        // Only a privileged user may give the file back to its owner; the
        // file is still right without it.
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        }
    }
    ok = ok && fchmod(fd, existed ? old.st_mode & 07777 : newfilemode()) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && !replace && link(standin.c_str(), target.c_str()) != 0) {
        const bool taken = errno == EEXIST;
        unlink(standin.c_str());
        return taken ? plat_written::exists : plat_written::broken;
    }
    if (!ok || (replace && rename(standin.c_str(), target.c_str()) != 0)) {
        unlink(standin.c_str());
        return plat_written::broken;
    }
    if (!replace)
        unlink(standin.c_str());
    syncdir(dirof(target));
    return plat_written::done;
}
