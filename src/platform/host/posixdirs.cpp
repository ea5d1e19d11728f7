// Directories on a POSIX system: one tree, no drives, "/" as the separator.
#include "platform/host/posixdirs.h"

#include "platform/platform.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

std::string plat_getcwd()
{
    std::string buf(256, '\0');
    for (;;) {
        if (getcwd(buf.data(), buf.size()))
            return std::string(buf.c_str());
        if (errno != ERANGE)
            return std::string();
        buf.resize(buf.size() * 2);
    }
}

static void (*chdirwatcher)(const std::string&);

void posixdirs_watch(void (*watcher)(const std::string& path))
{
    chdirwatcher = watcher;
}

bool plat_chdir(const std::string& path)
{
    if (chdir(path.c_str()) != 0)
        return false;
    if (chdirwatcher)
        chdirwatcher(path);
    return true;
}

void plat_setdrive(int)
{
}

int plat_getdrive()
{
    return 2;
}

// True when the current directory is the root of the tree, where DOS lists no "..".
static bool atroot()
{
    struct stat here, root;
    return stat(".", &here) == 0 && stat("/", &root) == 0 && here.st_dev == root.st_dev &&
           here.st_ino == root.st_ino;
}

std::vector<plat_dirent> plat_listdir()
{
    std::vector<plat_dirent> entries;
    DIR* dir = opendir(".");
    if (!dir)
        return entries;
    bool root = atroot();
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name[0] == '.' && (name != ".." || root))
            continue;
        // Only what can be entered or read as a song: a pipe, a socket, a
        // device or a link to nowhere would be a choice that hangs or fails.
        struct stat st;
        if (stat(name.c_str(), &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)))
            continue;
        entries.push_back({name, S_ISDIR(st.st_mode)});
    }
    closedir(dir);
    return entries;
}

bool plat_exists(const std::string& name)
{
    // lstat: a link whose target is gone still takes the name.
    struct stat st;
    return lstat(name.c_str(), &st) == 0;
}
