// Starts a program under the X server of DISPLAY and measures what its
// start-up costs: the time from the start to the map of its first top-level
// window, and its peak resident memory up to a moment after that (the first
// paint and whatever the program does right after being shown), after which
// it is ended.
//
//   map_timer SETTLE_MS PROGRAM [ARGS...]
//
// Prints "map_ms=T peak_kb=K" on one line.
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <ctime>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: map_timer SETTLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int settle_ms = atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fprintf(stderr, "map_timer: cannot open the display\n");
        return 1;
    }
    // Every map of a top-level window is reported to the root window.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double mapped = -1;
    while (mapped < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) mapped = now_ms();
    }
    usleep(static_cast<useconds_t>(settle_ms) * 1000);
    kill(child, SIGTERM);
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) < 0) {
        perror("map_timer");
        return 1;
    }
    printf("map_ms=%.1f peak_kb=%ld\n", mapped - start, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
