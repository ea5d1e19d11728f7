// The writer that never costs the file that was there, nor changes what it
// is: a failure half-way, a directory that refuses new files, permission
// bits, owners, hard and symbolic links, files that are no regular files,
// and names that must not be taken over.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <ostream>
#include <tuple>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "privilege.h"
#include "testfiles.h"

namespace fs = std::filesystem;

namespace {

class SafeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = scratchdir();
        chmod(dir.c_str(), 0777);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // The names in the directory: no stand-in file may be left behind.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string dir;
};

const bytes OLD = {1, 2, 3, 4, 5};

bytes fresh(size_t n)
{
    bytes b(n);
    for (size_t i = 0; i < n; i++)
        b[i] = static_cast<uint8_t>(i * 7);
    return b;
}

mode_t modeof(const std::string& p)
{
    struct stat st;
    return stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The kernel refuses to let the file grow past a limit: the write stops
// half-way with EFBIG, as on a disk that fills up during the save.
struct filesizelimit {
    explicit filesizelimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit lim = before;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~filesizelimit() { setrlimit(RLIMIT_FSIZE, &before); }
    rlimit before;
};

TEST_F(SafeFile, PermissionBitsOfTheOldFileAreKept)
{
    for (mode_t mode : {0600, 0640, 0755, 0444}) {
        SCOPED_TRACE(mode);
        writefile(path("song.snd"), OLD);
        chmod(path("song.snd").c_str(), mode);
        EXPECT_EQ(plat_writefile(path("song.snd"), fresh(30), true), plat_written::done);
        EXPECT_EQ(modeof(path("song.snd")), mode);
        EXPECT_EQ(readfile(path("song.snd")), fresh(30));
    }
    const mode_t mask = umask(022);
    EXPECT_EQ(plat_writefile(path("new.snd"), fresh(3), true), plat_written::done);
    umask(mask);
    EXPECT_EQ(modeof(path("new.snd")), 0644u);
}

TEST_F(SafeFile, ALinkKeepsPointingAndItsFileIsReplaced)
{
    fs::create_directory(path("songs"));
    writefile(path("songs/real.snd"), OLD);
    fs::create_symlink("songs/real.snd", path("link.snd"));
    fs::create_symlink("songs/later.snd", path("dangling.snd"));

    EXPECT_EQ(plat_writefile(path("link.snd"), fresh(40), true), plat_written::done);
    EXPECT_TRUE(fs::is_symlink(path("link.snd")));
    EXPECT_EQ(readfile(path("songs/real.snd")), fresh(40));

    EXPECT_EQ(plat_writefile(path("dangling.snd"), fresh(8), true), plat_written::done);
    EXPECT_TRUE(fs::is_symlink(path("dangling.snd")));
    EXPECT_EQ(readfile(path("songs/later.snd")), fresh(8));
}

TEST_F(SafeFile, WithoutReplacingATakenNameIsLeftAlone)
{
    writefile(path("taken.save"), OLD);
    fs::create_symlink("nowhere", path("link.save"));
    for (const char* name : {"taken.save", "link.save"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plat_writefile(path(name), fresh(16), false), plat_written::exists);
    }
    EXPECT_EQ(readfile(path("taken.save")), OLD);
    EXPECT_FALSE(fs::exists(path("nowhere")));
    EXPECT_EQ(plat_writefile(path("free.save"), fresh(16), false), plat_written::done);
    EXPECT_EQ(readfile(path("free.save")), fresh(16));
    EXPECT_EQ(names(), (std::vector<std::string>{"free.save", "link.save", "taken.save"}));
}

TEST_F(SafeFile, WhatCannotBeAFileIsRefused)
{
    fs::create_directory(path("adir"));
    const struct { std::string name; plat_written want; } cases[] = {
        {"", plat_written::nocreate},
        {path("missing/song.snd"), plat_written::nocreate},
        {path("adir"), plat_written::refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat_writefile(c.name, fresh(16), true), c.want);
    }
    EXPECT_TRUE(fs::is_directory(path("adir")));
}

// What a name is before and after a write: its type, owner, group, bits
// and links must be the same.
struct kind {
    explicit kind(const std::string& p)
    {
        struct stat st;
        if (stat(p.c_str(), &st) == 0)
            is = {st.st_mode, st.st_uid, st.st_gid, st.st_nlink};
    }
    bool operator==(const kind& o) const { return is == o.is; }
    std::tuple<mode_t, uid_t, gid_t, nlink_t> is{};
};

std::ostream& operator<<(std::ostream& out, const kind& k)
{
    return out << "mode " << std::oct << std::get<0>(k.is) << std::dec << " owner " << std::get<1>(k.is) << ":"
               << std::get<2>(k.is) << " links " << std::get<3>(k.is);
}

constexpr uid_t NOBODY = 65534;

// Each target written as an ordinary user (one row as root): what the
// writer answers, and that the name is still what it was, holding either
// its old bytes or the new ones whole, with nothing left beside it.
TEST_F(SafeFile, TargetsAsAnOrdinaryUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of two users";
    enum sort { OWN, ROOTS, FIFO, LINKTOFIFO, DEVICE, TERMINAL, NEWNAME };
    using W = plat_written;
    const struct {
        const char* what;
        sort target;
        mode_t mode;     // of the file
        bool twin;       // a second hard link beside it
        mode_t dirmode;  // of the directory while writing
        rlim_t limit;    // the file size limit while writing (0: none)
        bool asroot;
        W want;
    } cases[] = {
        {"own file", OWN, 0644, false, 0777, 0, false, W::done},
        {"own file, read-only", OWN, 0444, false, 0777, 0, false, W::refused},
        {"another user's file", ROOTS, 0644, false, 0777, 0, false, W::refused},
        {"another user's file that all may write", ROOTS, 0666, false, 0777, 0, false, W::done},
        {"another user's file, written by root", OWN, 0644, false, 0777, 0, true, W::done},
        {"a file of two hard links", OWN, 0644, true, 0777, 0, false, W::done},
        {"a named pipe", FIFO, 0666, false, 0777, 0, false, W::refused},
        {"a link to a named pipe", LINKTOFIFO, 0666, false, 0777, 0, false, W::refused},
        {"a link to a device", DEVICE, 0, false, 0777, 0, false, W::refused},
        {"a link to a terminal", TERMINAL, 0, false, 0777, 0, false, W::refused},
        {"own file in a read-only directory", OWN, 0644, false, 0555, 0, false, W::nocreate},
        {"own file past a file size limit", OWN, 0644, false, 0777, 4096, false, W::broken},
        {"two hard links past a file size limit", OWN, 0644, true, 0777, 4096, false, W::broken},
        {"a new name too long for a directory entry", NEWNAME, 0, false, 0777, 0, false, W::nocreate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir = scratchdir();
        chmod(dir.c_str(), 0777);
        std::string target = path("song.snd");
        switch (c.target) {
        case OWN:
            writefile(target, OLD);
            ASSERT_EQ(chown(target.c_str(), NOBODY, getegid()), 0);
            break;
        case ROOTS:
            writefile(target, OLD);
            break;
        case FIFO:
            ASSERT_EQ(mkfifo(target.c_str(), 0666), 0);
            break;
        case LINKTOFIFO:
            ASSERT_EQ(mkfifo(path("pipe").c_str(), 0666), 0);
            fs::create_symlink("pipe", target);
            break;
        case DEVICE:
            fs::create_symlink("/dev/null", target);
            break;
        case TERMINAL:
            fs::create_symlink("/dev/ptmx", target);
            break;
        case NEWNAME:
            target = path(std::string(251, 'n') + ".save");
            break;
        }
        if (c.mode)
            chmod(target.c_str(), c.mode);
        if (c.twin)
            fs::create_hard_link(target, path("twin.snd"));
        const kind before(target);
        const std::vector<std::string> namesbefore = names();
        const bytes data = fresh(c.limit ? 10000 : 30);
        chmod(dir.c_str(), c.dirmode);
        W got{};
        {
            std::optional<unprivileged> user;
            if (!c.asroot)
                user.emplace();
            std::optional<filesizelimit> limit;
            if (c.limit)
                limit.emplace(c.limit);
            got = plat_writefile(target, data, c.target != NEWNAME);
        }
        chmod(dir.c_str(), 0777);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(names(), namesbefore);
        EXPECT_EQ(kind(target), before);
        if (c.target == OWN || c.target == ROOTS) {
            EXPECT_EQ(readfile(target), got == W::done ? data : OLD);
        }
        if (c.twin) {
            EXPECT_EQ(readfile(path("twin.snd")), readfile(target));
        }
    }
}

}  // namespace
