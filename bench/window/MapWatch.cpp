// Starts a program and measures how long it takes until its first top-level
// window is mapped on the X display. Prints "<milliseconds> <pid>" and leaves
// the program running, so the caller can look at it further and end it.
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mapwatch PROGRAM [ARG...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "mapwatch: no X display\n");
        return 2;
    }
    // Listen before the program starts, so its first map cannot be missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // The program must not hold the caller's output open after we exit.
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    alarm(30); // a program that never maps a window ends the watch
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect)
            break;
    }
    const auto mapped = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(mapped - start).count();
    std::printf("%.1f %d\n", ms, static_cast<int>(pid));
    XCloseDisplay(display);
    return 0;
}
