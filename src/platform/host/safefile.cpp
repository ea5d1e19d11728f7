// Writing a file so that a failed or interrupted write never costs the file
// that was there: the new bytes take the name only once they are all on
// disk, or, where a new file could not be what the old one was, go into the
// old one while a copy of its bytes waits beside it.
#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/regularfile.h"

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

bool writeat(int fd, const uint8_t* data, size_t size, off_t at)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(fd, data + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file holds exactly the data, on the disk.
bool putbytes(int fd, const std::vector<uint8_t>& data)
{
    return writeat(fd, data.data(), data.size(), 0) && ftruncate(fd, static_cast<off_t>(data.size())) == 0 &&
           fsync(fd) == 0;
}

// The file to holds exactly the bytes of from, on the disk.
bool copybytes(int from, int to)
{
    uint8_t buf[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(from, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!writeat(to, buf, static_cast<size_t>(n), at))
            return false;
        at += n;
    }
    return ftruncate(to, at) == 0 && fsync(to) == 0;
}

// A new file gets the bits a plain create would give it.
mode_t newfilemode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A name is on disk only once its directory is; the file is complete either
// way, so a failure here changes nothing for the caller.
void syncdir(const std::string& dir)
{
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// A new hidden file beside the target, open for writing (fd -1 when the
// directory takes no new file).
struct standin {
    explicit standin(const std::string& target)
        : name(dirof(target) + "/." + baseof(target).substr(0, STANDINNAME) + ".XXXXXX"),
          fd(mkostemp(name.data(), O_CLOEXEC))
    {
    }
    std::string name;
    int fd;
};

// The new file is owned as the old one was, or has been given its owner and
// group (root may give any; a user only a group of their own).
bool takeowner(int fd, const struct stat& old)
{
    struct stat now;
    if (fstat(fd, &now) != 0)
        return false;
    return (now.st_uid == old.st_uid && now.st_gid == old.st_gid) || fchown(fd, old.st_uid, old.st_gid) == 0;
}

// The old file itself takes the new bytes, so it stays what it was: its
// owner, group, links and the rest. Its old bytes wait in a hidden file
// beside it until the new ones are on the disk, and go back into it when
// writing fails; where even that fails they stay there, the one whole copy.
plat_written inplace(const std::string& target, const std::vector<uint8_t>& data, const struct stat& old)
{
    const int fd = openregular(target, O_RDWR);
    if (fd < 0)
        return plat_written::refused;
    struct stat now;
    if (fstat(fd, &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino) {
        close(fd);
        return plat_written::broken;
    }
    standin keep(target);
    if (keep.fd < 0) {
        close(fd);
        return plat_written::nocreate;
    }
    bool kept = copybytes(fd, keep.fd);
    kept = close(keep.fd) == 0 && kept;
    if (!kept) {
        unlink(keep.name.c_str());
        close(fd);
        return plat_written::broken;
    }
    syncdir(dirof(target));
    // Once fsync has answered, the bytes are on the disk whatever close says.
    const bool written = putbytes(fd, data);
    bool restored = false;
    if (!written) {
        const int back = open(keep.name.c_str(), O_RDONLY | O_CLOEXEC);
        restored = back >= 0 && copybytes(back, fd);
        if (back >= 0)
            close(back);
    }
    close(fd);
    if (written || restored)
        unlink(keep.name.c_str());
    syncdir(dirof(target));
    return written ? plat_written::done : plat_written::broken;
}

// The new bytes in a file beside the target, flushed, renamed over it. An
// old file whose owner the new one cannot take is written in place instead.
plat_written replacefile(const std::string& target, const std::vector<uint8_t>& data, const struct stat* old)
{
    standin s(target);
    if (s.fd < 0)
        return plat_written::nocreate;
    if (old && !takeowner(s.fd, *old)) {
        close(s.fd);
        unlink(s.name.c_str());
        return inplace(target, data, *old);
    }
    bool ok = writeat(s.fd, data.data(), data.size(), 0) &&
              fchmod(s.fd, old ? old->st_mode & 07777 : newfilemode()) == 0 && fsync(s.fd) == 0;
    ok = close(s.fd) == 0 && ok;
    if (!ok || rename(s.name.c_str(), target.c_str()) != 0) {
        unlink(s.name.c_str());
        return plat_written::broken;
    }
    syncdir(dirof(target));
    return plat_written::done;
}

// A new name only: the complete file is linked to it, which fails when
// anything has taken the name in the meantime.
plat_written newfile(const std::string& name, const std::vector<uint8_t>& data)
{
    struct stat st;
    if (lstat(name.c_str(), &st) == 0)
        return plat_written::exists;
    if (errno != ENOENT)
        return plat_written::nocreate;
    standin s(name);
    if (s.fd < 0)
        return plat_written::nocreate;
    bool ok = writeat(s.fd, data.data(), data.size(), 0) && fchmod(s.fd, newfilemode()) == 0 && fsync(s.fd) == 0;
    ok = close(s.fd) == 0 && ok;
    const bool linked = ok && link(s.name.c_str(), name.c_str()) == 0;
    const bool taken = ok && !linked && errno == EEXIST;
    unlink(s.name.c_str());
    if (!linked)
        return taken ? plat_written::exists : plat_written::broken;
    syncdir(dirof(name));
    return plat_written::done;
}

}  // namespace

plat_written plat_writefile(const std::string& name, const std::vector<uint8_t>& data, bool replace)
{
    if (name.empty())
        return plat_written::nocreate;
    if (!replace)
        return newfile(name, data);
    const std::string target = linktarget(name);
    struct stat old;
    if (stat(target.c_str(), &old) != 0)
        return errno == ENOENT ? replacefile(target, data, nullptr) : plat_written::nocreate;
    // The user's own right to the file, not the directory's, decides: the
    // rename would go around a file's protection.
    if (!S_ISREG(old.st_mode) || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return plat_written::refused;
    if (old.st_nlink > 1)
        return inplace(target, data, old);
    return replacefile(target, data, &old);
}

bool plat_appendfile(const std::string& name, uint64_t size, const std::vector<uint8_t>& data, const std::string& like)
{
    const bool fresh = !like.empty();
    struct stat st;
    const mode_t mode = fresh && stat(like.c_str(), &st) == 0 ? st.st_mode & 0666 : 0644;
    const int fd = fresh ? open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)
                         : openregular(name, O_WRONLY);
    if (fd < 0)
        return false;
    const off_t at = static_cast<off_t>(size);
    bool ok = fstat(fd, &st) == 0 && st.st_size == at;
    if (ok && !(writeat(fd, data.data(), data.size(), at) && fsync(fd) == 0)) {
        if (ftruncate(fd, at) == 0)
            fsync(fd);
        if (fresh)
            unlink(name.c_str());
        ok = false;
    }
    close(fd);
    if (ok && fresh)
        syncdir(dirof(name));
    return ok;
}
