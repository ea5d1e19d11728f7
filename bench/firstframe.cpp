// Time from exec to the first frame a program shows in its window.
//
//   firstframe SETTLE_MS COMMAND [ARGS...]
//
// Starts COMMAND and, every millisecond, reads the picture of its window
// (the viewable top-level window whose _NET_WM_PID is the process started,
// whatever its title) from the X server on $DISPLAY, remembering when each
// distinct picture was first seen.
// SETTLE_MS after the start the program has drawn its frame and waits for
// input; the picture then is its first frame, and the time printed (in ms,
// from just before the exec) is when that picture first appeared. A window
// that is mapped but still black or half drawn does not count.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using clockt = std::chrono::steady_clock;

// The process that made window w, by its _NET_WM_PID, or 0.
pid_t windowpid(Display* d, Window w)
{
    static const Atom pidatom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(d, w, pidatom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// The viewable top-level window of process pid, or 0.
Window findwindow(Display* d, pid_t pid)
{
    Window root, parent, *children = nullptr, found = 0;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; i++) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            windowpid(d, children[i]) == pid)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// A hash of the window's picture, or 0 when it cannot be read.
uint64_t picture(Display* d, Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
        return 0;
    XImage* img = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img)
        return 0;
    uint64_t h = 1469598103934665603ull ^ uint64_t(a.width) << 32 ^ uint64_t(a.height);
    size_t rowbytes = size_t(img->width) * size_t(img->bits_per_pixel) / 8;
    for (int y = 0; y < img->height; y++) {
        const auto* row = reinterpret_cast<const unsigned char*>(img->data) + size_t(y) * size_t(img->bytes_per_line);
        for (size_t i = 0; i < rowbytes; i++)
            h = (h ^ row[i]) * 1099511628211ull;
    }
    XDestroyImage(img);
    return h;
}

int ignoreerrors(Display*, XErrorEvent*)
{
    return 0;  // a window that goes away between two requests
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: firstframe SETTLE_MS COMMAND [ARGS...]\n");
        return 2;
    }
    auto settle = std::chrono::milliseconds(std::atoi(argv[1]));
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "firstframe: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreerrors);
    auto start = clockt::now();
    pid_t child = fork();
    if (child == 0) {
        // The program's own messages are not the figure.
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::map<uint64_t, double> seen;  // picture -> ms when first seen
    uint64_t last = 0;
    Window w = 0;
    while (clockt::now() - start < settle) {
        if (!w)
            w = findwindow(d, child);
        if (w) {
            uint64_t p = picture(d, w);
            if (p) {
                double ms = std::chrono::duration<double, std::milli>(clockt::now() - start).count();
                seen.emplace(p, ms);
                last = p;
            } else {
                w = 0;  // replaced by another window, perhaps
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(d);
    if (!last) {
        std::fprintf(stderr, "firstframe: no window of %s was seen\n", argv[2]);
        return 1;
    }
    std::printf("%.1f\n", seen[last]);
    return 0;
}
