// Ending the process from outside (kill, logout, Ctrl+C in the terminal):
// the handler only notes the signal; the program's next poll acts on it, at
// a point where its state is whole.
#include "platform/host/endsignals.h"
#include "platform/platform.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

static volatile std::sig_atomic_t endsignal;
static int (*rescuer)();
// A poll that is blocked waiting for input learns of the signal through this
// pipe; writing to it is safe in a handler.
static int wakepipe[2] = {-1, -1};

static void noteend(int)
{
    int saved = errno;
    endsignal = 1;
    if (wakepipe[1] >= 0) {
        char one = 1;
        (void)!write(wakepipe[1], &one, 1);
    }
    errno = saved;
}

int plat_end_signal_fd()
{
    return wakepipe[0];
}

void plat_catch_end_signals(int (*rescue)())
{
    rescuer = rescue;
    if (wakepipe[0] < 0 && pipe2(wakepipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakepipe[0] = wakepipe[1] = -1;
    struct sigaction sa = {};
    sa.sa_handler = noteend;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
    // Past a file-size limit (ulimit -f) the write gets EFBIG instead of the
    // end of the process, which would lose the song with the save.
    std::signal(SIGXFSZ, SIG_IGN);
}

void plat_end_signal_check()
{
    if (!endsignal)
        return;
    endsignal = 0;
    plat_exit(rescuer());
}
