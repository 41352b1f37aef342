// Launches a program on the X display and measures it: the milliseconds from
// launch until a top-level window with the given title is mapped, then,
// after closing that window as its title bar would, the peak resident memory
// of the program. Prints "<ms> <peak kB> <exit status>".
// Usage: launch_probe TITLE PROGRAM [ARGS...]

#include "testing/x11/x11_window.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: launch_probe TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "launch_probe: no display\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }

    Window shown = 0;
    while (!shown) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && x11::WindowTitle(d, e.xmap.window) == wanted)
            shown = e.xmap.window;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;

    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the first paint finish
    x11::CloseLikeTitleBar(d, shown);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::printf("%lld %ld %d\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()),
                usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    XCloseDisplay(d);
    return 0;
}
