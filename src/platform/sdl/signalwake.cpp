// An end signal must reach a program that waits for events with no time
// limit: a thread watches the signal pipe and wakes the event wait, whose
// next poll then acts on the signal.
#include "platform/host/endsignals.h"
#include "platform/sdl/backend.h"

#include <poll.h>
#include <thread>
#include <unistd.h>

void sdl_signal_wake_start()
{
    static bool started;
    int fd = plat_end_signal_fd();
    if (started || fd < 0)
        return;
    started = true;
    static Uint32 wakeevent = SDL_RegisterEvents(1);
    std::thread([fd] {
        for (;;) {
            pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, -1) <= 0)
                continue;
            char drained[16];
            while (read(fd, drained, sizeof drained) > 0) {
            }
            SDL_Event e = {};
            e.type = wakeevent;
            SDL_PushEvent(&e);
        }
    }).detach();
}
