// A crash (a fatal signal, or an uncaught exception, which ends in abort)
// writes the copy of the song the program keeps for it, then ends the
// process by the signal. The handler may run at any point of the program,
// inside malloc or with the heap or the song's lists broken: it walks no
// list, allocates nothing, takes no lock and calls only what is safe in a
// signal handler. The copy lives in two slots: the program fills the one a
// crash would not read, then makes it the one to read.
#include "platform/platform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct keep {
    std::vector<uint8_t> data;
    std::string name;
    std::vector<std::string> dirs;
};

keep slots[2];
std::atomic<int> reading{-1};       // the slot a crash writes; -1 before the first
std::atomic<bool> crashing{false};  // a handler has begun: the slots stay as they are
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the handler may only touch lock-free atomics");

constexpr int FATAL[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
// Names tried in one directory before the next: NAME.save, NAME.1.save, ...
constexpr int TRIES = 1000;
// The longest name a directory entry may have.
constexpr size_t NAMEMAX = 255;
// The handler's own stack: after a stack overflow there is none left.
alignas(16) uint8_t altstack[256 * 1024];

// A path built in a fixed buffer, always terminated; one too long for it is
// marked and never used.
struct pathbuf {
    char text[PATH_MAX] = {};
    size_t len = 0;
    bool over = false;

    void add(const char* s, size_t n)
    {
        if (len + n >= sizeof text) {
            over = true;
            return;
        }
        std::memcpy(text + len, s, n);
        len += n;
        text[len] = '\0';
    }
    void add(const char* s) { add(s, std::strlen(s)); }
    void addnum(unsigned long n)
    {
        char digits[24];
        size_t k = sizeof digits;
        do {
            digits[--k] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        add(digits + k, sizeof digits - k);
    }
};

void say(const char* s)
{
    (void)!write(STDERR_FILENO, s, std::strlen(s));
}

bool writeall(int fd, const uint8_t* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// The directory with a slash after it: "" is the current one, named in full
// where the system tells its name.
pathbuf dirpath(const std::string& dir)
{
    pathbuf p;
    if (!dir.empty()) {
        p.add(dir.data(), dir.size());
    } else {
        char here[PATH_MAX];
        const ssize_t n = readlink("/proc/self/cwd", here, sizeof here);
        if (n > 0 && static_cast<size_t>(n) < sizeof here)
            p.add(here, static_cast<size_t>(n));
        else
            p.add(".");
    }
    if (p.len > 0 && p.text[p.len - 1] != '/')
        p.add("/");
    return p;
}

// NAME.save for try 0, NAME.n.save after it; a long NAME is cut at its end,
// never inside a character of several bytes.
void addname(pathbuf& p, const std::string& name, int n)
{
    pathbuf ending;
    if (n > 0) {
        ending.add(".");
        ending.addnum(static_cast<unsigned long>(n));
    }
    ending.add(".save");
    size_t cut = std::min(name.size(), NAMEMAX - ending.len);
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        cut--;
    p.add(name.data(), cut);
    p.add(ending.text, ending.len);
}

// The data in a new file of dir under the first free name, whole before it
// has a name: written to a hidden file, flushed, then linked to the name,
// which fails rather than replace a file. Its path in out; false when the
// directory takes no file.
bool writein(const std::string& dir, const keep& k, pathbuf& out)
{
    const pathbuf base = dirpath(dir);
    pathbuf standin = base;
    standin.add(".vexitune-crash.");
    standin.addnum(static_cast<unsigned long>(getpid()));
    if (standin.over)
        return false;
    const int fd = open(standin.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = writeall(fd, k.data.data(), k.data.size()) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    bool linked = false;
    for (int n = 0; ok && !linked && n < TRIES; n++) {
        out = base;
        addname(out, k.name, n);
        if (out.over)
            break;
        linked = link(standin.text, out.text) == 0;
        if (!linked && errno != EEXIST)
            break;
    }
    unlink(standin.text);
    if (linked) {
        const int d = open(base.text, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (d >= 0) {
            fsync(d);
            close(d);
        }
    }
    return linked;
}

void keepsong(const keep& k)
{
    if (k.name.empty())
        return;
    pathbuf where;
    if (!k.data.empty())
        for (const std::string& dir : k.dirs)
            if (writein(dir, k, where)) {
                say("vexitune: the song with its unsaved changes is in ");
                say(where.text);
                say("\n");
                return;
            }
    say("vexitune: the song with its unsaved changes could not be written; they are lost\n");
}

void oncrash(int sig)
{
    if (crashing.exchange(true)) {
        // Another thread crashed first; its handler ends the process.
        for (;;)
            pause();
    }
    const int k = reading.load();
    if (k >= 0)
        keepsong(slots[k]);
    // Blocked while the handler runs, the signal comes again as it returns,
    // now to end the process as it would have without the handler.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void plat_catch_crash()
{
    stack_t st = {};
    st.ss_sp = altstack;
    st.ss_size = sizeof altstack;
    sigaltstack(&st, nullptr);
    struct sigaction sa = {};
    sa.sa_handler = oncrash;
    // A fault in the handler itself then ends the process at once.
    sigemptyset(&sa.sa_mask);
    for (int sig : FATAL)
        sigaddset(&sa.sa_mask, sig);
    sa.sa_flags = SA_ONSTACK;
    for (int sig : FATAL)
        sigaction(sig, &sa, nullptr);
}

void plat_keep_for_crash(const std::vector<uint8_t>& data, const std::string& name,
                         const std::vector<std::string>& dirs)
{
    if (crashing.load())
        return;
    keep& next = slots[reading.load() == 0 ? 1 : 0];
    next.data = data;
    next.name = name;
    next.dirs = dirs;
    reading.store(&next == &slots[0] ? 0 : 1);
}
