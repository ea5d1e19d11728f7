// Directories on POSIX as the file dialogs see them.
#include "platform/platform.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PosixDirs : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = fs::current_path();
        dir = fs::canonical(scratchdir()).string();
    }
    void TearDown() override
    {
        fs::current_path(home);
        fs::remove_all(dir);
    }
    fs::path home;
    std::string dir;
};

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
    fs::create_directory_symlink(dir + "/sub", dir + "/linkdir");
    fs::create_symlink(dir + "/nothing", dir + "/gone");
    ASSERT_TRUE(plat_chdir(dir));
    const std::vector<std::pair<std::string, bool>> expected = {
        {"..", true}, {"gone", false}, {"linkdir", true}, {"song.snd", false}, {"sub", true}};
    EXPECT_EQ(listing(), expected);
}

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
        EXPECT_FALSE(plat_chdir(bad)) << bad;
        EXPECT_EQ(plat_getcwd(), dir) << bad;
    }
}

TEST_F(PosixDirs, CurrentDirectoryOfAnyDepth)
{
    std::string deep = dir;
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

TEST_F(PosixDirs, OneDriveThatNeverChanges)
{
    EXPECT_EQ(plat_getdrive(), 2);
    ASSERT_TRUE(plat_chdir(dir));
    plat_setdrive(0);
    EXPECT_EQ(plat_getdrive(), 2);
    EXPECT_EQ(plat_getcwd(), dir);
}

}  // namespace
