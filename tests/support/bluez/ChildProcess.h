/*
 * Spawns a program with its standard output joined to a pipe and hands that output over a line at
 * a time. ReadLine moves bytes from the pipe into buffer_ and cuts lines from it; Stop, also run
 * by the destructor, ends the process and closes the pipe. A positive pid_ means there is a child
 * still to be reaped.
 */
#pragma once

// A program a test starts and always stops: its standard output comes back through a pipe, read
// line by line with a deadline; destruction terminates it (SIGTERM, then SIGKILL) and reaps it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace Vantorel::Testing {

class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& argv) {
        int fds[2];
        // Both ends close when the program is executed; the copy that dup2 puts on its standard
        // output does not inherit the flag and stays open.
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<char*> args;
        for (const auto& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held this write end, read would not report end of output after the
        // child exits.
        close(fds[1]);
        output_ = fds[0];
        // The destructor does not run when a constructor throws, so the read end is closed here.
        if (spawned != 0) {
            pid_ = -1;
            close(output_);
            throw std::runtime_error("cannot start " + argv[0]);
        }
    }
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of output, or nothing when the deadline passes or the output ends first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // Buffered text is checked before the clock, so a line already received is returned
            // even with a zero timeout. With "ready\nab" buffered, end is 5, "ready" is returned
            // and "ab" stays.
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd fd{output_, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char chunk[256];
            const ssize_t got = read(output_, chunk, sizeof chunk);
            // An unfinished last line stays in buffer_ and is not returned.
            if (got <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    void Stop() {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        if (!Reaped(std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        // Once reaped, the number may go to another process; clearing it also makes a second Stop
        // do nothing.
        pid_ = -1;
        close(output_);
    }

  private:
    bool Reaped(std::chrono::milliseconds timeout) {
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        // A pidfd turns readable when its process exits. Without one there is no wait, and Stop
        // goes on to SIGKILL unless the child has already exited.
        if (pidfd >= 0) {
            pollfd fd{pidfd, POLLIN, 0};
            poll(&fd, 1, static_cast<int>(timeout.count()));
            close(pidfd);
        }
        return waitpid(pid_, nullptr, WNOHANG) == pid_;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
};

}  // namespace Vantorel::Testing
