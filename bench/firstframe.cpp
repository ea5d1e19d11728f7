// Time from exec to the first frame a program shows in its window.
//
//   firstframe NAME SETTLE_MS COMMAND [ARGS...]
//
// Starts COMMAND and, every millisecond, reads the picture of its window
// (the viewable top-level window whose title contains NAME) from the X
// server on $DISPLAY, remembering when each distinct picture was first seen.
// SETTLE_MS after the start the program has drawn its frame and waits for
// input; the picture then is its first frame, and the time printed (in ms,
// from just before the exec) is when that picture first appeared. A window
// that is mapped but still black or half drawn does not count.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using clockt = std::chrono::steady_clock;

// The viewable top-level window whose title contains name, or 0.
Window findwindow(Display* d, const char* name)
{
    Window root, parent, *children = nullptr, found = 0;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; i++) {
        XWindowAttributes a;
        char* title = nullptr;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            XFetchName(d, children[i], &title) && title) {
            if (std::strstr(title, name))
                found = children[i];
        }
        if (title)
            XFree(title);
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
    if (argc < 4) {
        std::fprintf(stderr, "usage: firstframe NAME SETTLE_MS COMMAND [ARGS...]\n");
        return 2;
    }
    const char* name = argv[1];
    auto settle = std::chrono::milliseconds(std::atoi(argv[2]));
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
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    std::map<uint64_t, double> seen;  // picture -> ms when first seen
    uint64_t last = 0;
    Window w = 0;
    while (clockt::now() - start < settle) {
        if (!w)
            w = findwindow(d, name);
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
        std::fprintf(stderr, "firstframe: no window titled %s was seen\n", name);
        return 1;
    }
    std::printf("%.1f\n", seen[last]);
    return 0;
}
