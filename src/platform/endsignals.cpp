// Ending the process from outside (kill, logout, Ctrl+C in the terminal):
// the handler only notes the signal; the program's next poll acts on it, at
// a point where its state is whole.
#include "platform/platform.h"

#include <csignal>

static volatile std::sig_atomic_t endsignal;
static int (*rescuer)();

static void noteend(int)
{
    endsignal = 1;
}

void plat_catch_end_signals(int (*rescue)())
{
    rescuer = rescue;
    struct sigaction sa = {};
    sa.sa_handler = noteend;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
}

void plat_end_signal_check()
{
    if (!endsignal)
        return;
    endsignal = 0;
    plat_exit(rescuer());
}
