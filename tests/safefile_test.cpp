// The writer that never costs the file that was there: a failure half-way,
// a directory that refuses new files, permission bits, symbolic links, and
// names that must not be taken over.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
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

TEST_F(SafeFile, AFailureHalfWayLeavesTheOldFileWhole)
{
    writefile(path("song.snd"), OLD);
    {
        filesizelimit limit(4096);
        EXPECT_EQ(plat_writefile(path("song.snd"), fresh(10000), true), plat_written::broken);
    }
    EXPECT_EQ(readfile(path("song.snd")), OLD);
    EXPECT_EQ(names(), std::vector<std::string>{"song.snd"});
    EXPECT_EQ(plat_writefile(path("song.snd"), fresh(10000), true), plat_written::done);
    EXPECT_EQ(readfile(path("song.snd")), fresh(10000));
}

TEST_F(SafeFile, ADirectoryThatRefusesNewFilesLeavesTheOldFileWhole)
{
    writefile(path("song.snd"), OLD);
    chmod(path("song.snd").c_str(), 0666);
    chmod(dir.c_str(), 0555);
    {
        unprivileged user;
        EXPECT_EQ(plat_writefile(path("song.snd"), fresh(20), true), plat_written::nocreate);
    }
    chmod(dir.c_str(), 0777);
    EXPECT_EQ(readfile(path("song.snd")), OLD);
    EXPECT_EQ(names(), std::vector<std::string>{"song.snd"});
}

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
    for (const std::string& name : {std::string(), path("adir"), path("missing/song.snd")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plat_writefile(name, fresh(16), true), plat_written::nocreate);
    }
    EXPECT_TRUE(fs::is_directory(path("adir")));
}

// A device is written as it is, never replaced by a file.
TEST_F(SafeFile, ADeviceIsWrittenInPlace)
{
    struct stat st;
    if (stat("/dev/full", &st) != 0 || stat("/dev/null", &st) != 0)
        GTEST_SKIP() << "no /dev/full or /dev/null here";
    EXPECT_EQ(plat_writefile("/dev/full", fresh(16), true), plat_written::broken);
    EXPECT_EQ(plat_writefile("/dev/null", fresh(16), true), plat_written::done);
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
