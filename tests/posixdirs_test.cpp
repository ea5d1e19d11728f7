// Directories on POSIX as the file dialogs see them.
#include "platform/platform.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The current directory belongs to the whole process, so each test gets a scratch directory of its
// own and hands back the directory it started from.
class PosixDirs : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = fs::current_path();
        // The tests compare this string with plat_getcwd(), which gives a path with its links
        // resolved; a scratch path through a link would never match.
        dir = fs::canonical(scratchdir()).string();
    }
    void TearDown() override
    {
        // Leaving comes before removing: otherwise the process would stand in a deleted directory
        // and the next SetUp could not read its current path.
        fs::current_path(home);
        fs::remove_all(dir);
    }
    fs::path home;
    std::string dir;
};

// Directory order is not fixed, so the entries are sorted by name; ".." comes before letters
// because a dot has the lower character code.
std::vector<std::pair<std::string, bool>> listing()
{
    std::vector<std::pair<std::string, bool>> got;
    for (const plat_dirent& e : plat_listdir())
        got.emplace_back(e.name, e.isdir);
    std::sort(got.begin(), got.end());
    return got;
}

TEST_F(PosixDirs, ListingLeavesOutDotAndHiddenNames)
{
    writefile(dir + "/song.snd", {1});
    writefile(dir + "/.hidden", {1});
    fs::create_directory(dir + "/sub");
    fs::create_directory(dir + "/.git");
    // A link is judged by what it points to: linkdir is expected as a directory, while gone, whose
    // target is missing, is expected nowhere.
    fs::create_directory_symlink(dir + "/sub", dir + "/linkdir");
    fs::create_symlink(dir + "/nothing", dir + "/gone");
    ASSERT_TRUE(plat_chdir(dir));
    const std::vector<std::pair<std::string, bool>> expected = {
        {"..", true}, {"linkdir", true}, {"song.snd", false}, {"sub", true}};
    EXPECT_EQ(listing(), expected);
}

// Only what can be entered or read as a song is listed: a pipe, a socket, a
// device, a terminal, or a link to any of them or to nothing, is left out.
TEST_F(PosixDirs, ListingHoldsOnlyDirectoriesAndRegularFiles)
{
    writefile(dir + "/song.snd", {1});
    fs::create_symlink(dir + "/song.snd", dir + "/linksong.snd");
    ASSERT_EQ(mkfifo((dir + "/pipe.snd").c_str(), 0666), 0);
    fs::create_symlink(dir + "/pipe.snd", dir + "/linkpipe.snd");
    fs::create_symlink("/dev/null", dir + "/device.snd");
    fs::create_symlink("/dev/ptmx", dir + "/terminal.snd");
    fs::create_symlink(dir + "/nothing", dir + "/gone.snd");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    const std::string sockpath = dir + "/socket.snd";
    // sun_path is a short fixed array. The strict comparison leaves at least one of the zero bytes
    // set above to end the name.
    ASSERT_LT(sockpath.size(), sizeof addr.sun_path);
    std::copy(sockpath.begin(), sockpath.end(), addr.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Closing the socket does not remove its name, so the listing still meets socket.snd and has
    // to leave it out.
    close(sock);
    ASSERT_TRUE(plat_chdir(dir));
    const std::vector<std::pair<std::string, bool>> expected = {
        {"..", true}, {"linksong.snd", false}, {"song.snd", false}};
    EXPECT_EQ(listing(), expected);
}

// Checking the first character rules out "..", "." and hidden names in one go, whatever else the
// root holds.
TEST_F(PosixDirs, RootHasNoParentEntry)
{
    ASSERT_TRUE(plat_chdir("/"));
    EXPECT_EQ(plat_getcwd(), "/");
    for (const plat_dirent& e : plat_listdir())
        EXPECT_NE(e.name[0], '.') << e.name;
}

TEST_F(PosixDirs, ChangingDirectory)
{
    fs::create_directory(dir + "/sub");
    writefile(dir + "/file", {1});
    ASSERT_TRUE(plat_chdir(dir));
    EXPECT_EQ(plat_getcwd(), dir);
    EXPECT_TRUE(plat_chdir("sub"));
    EXPECT_EQ(plat_getcwd(), dir + "/sub");
    EXPECT_TRUE(plat_chdir(".."));
    // Failures leave the current directory where it was.
    for (const char* bad : {"missing", "file", ""}) {
        // One name is not there, one is a regular file and one is empty, so three different
        // reasons to refuse are tried from the same directory.
        EXPECT_FALSE(plat_chdir(bad)) << bad;
        EXPECT_EQ(plat_getcwd(), dir) << bad;
    }
}

TEST_F(PosixDirs, CurrentDirectoryOfAnyDepth)
{
    std::string deep = dir;
    // Each turn adds 51 characters, so the path ends between 1000 and 1050 long while every single
    // name stays well within the 255 byte limit.
    while (deep.size() < 1000)
        deep += "/a-rather-long-directory-name-to-make-the-path-deep";
    fs::create_directories(deep);
    ASSERT_TRUE(plat_chdir(deep));
    EXPECT_EQ(plat_getcwd(), deep);
}

TEST_F(PosixDirs, NamesThatExist)
{
    writefile(dir + "/file", {1});
    fs::create_directory(dir + "/sub");
    fs::create_symlink(dir + "/nothing", dir + "/gone");
    ASSERT_TRUE(plat_chdir(dir));
    EXPECT_TRUE(plat_exists("file"));
    EXPECT_TRUE(plat_exists("sub"));
    EXPECT_TRUE(plat_exists("gone"));  // the name is taken even though its target is not there
    EXPECT_TRUE(plat_exists(dir + "/file"));
    EXPECT_FALSE(plat_exists("nothing"));
}

// Setting a drive must change neither the number reported, which stays 2, nor the current
// directory.
TEST_F(PosixDirs, OneDriveThatNeverChanges)
{
    EXPECT_EQ(plat_getdrive(), 2);
    ASSERT_TRUE(plat_chdir(dir));
    plat_setdrive(0);
    EXPECT_EQ(plat_getdrive(), 2);
    EXPECT_EQ(plat_getcwd(), dir);
}

}  // namespace
