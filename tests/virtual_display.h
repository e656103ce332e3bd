#pragma once
// A virtual X server on a free display, for the life of a test.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

struct VirtualDisplay {
    pid_t pid = -1;
    int notice = -1;
    std::string name;

    // screen: "<width>x<height>x<depth>".
    bool Start(const char* screen)
    {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            // No reset when the last client leaves: one run's programs end
            // before the next start.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", screen, "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(fds[1]);
        char buf[32] = {};
        const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
        // Kept open: the server writes its number again on a reset, and a
        // closed pipe would end it.
        notice = fds[0];
        if (n <= 0) return false;
        name = ":" + std::to_string(std::atoi(buf));
        return true;
    }
    ~VirtualDisplay()
    {
        if (notice >= 0) ::close(notice);
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};
