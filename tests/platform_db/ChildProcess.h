#pragma once

// Another program on the same database file: a forked child that runs a function on engine
// objects of its own and exits with what the function returns (99 when it throws). The child
// never touches the parent's connections, nor its default workspace.

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace enginetest {

class ChildProcess
{
public:
    explicit ChildProcess(const std::function<int()> &body)
    {
        m_pid = fork();
        if (m_pid == 0) {
            int code = 99;
            try {
                code = body();
            } catch (...) {}
            _exit(code);
        }
    }
    ~ChildProcess()
    {
        if (m_pid > 0 && !m_waited)
            wait();
    }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // The exit code; -signal when a signal ended the child.
    int wait()
    {
        int status = 0;
        m_waited = true;
        if (waitpid(m_pid, &status, 0) != m_pid)
            return -1000;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t m_pid = -1;
    bool m_waited = false;
};

// A one-byte signal between the two processes.
class Signal
{
public:
    Signal() { (void)!pipe(m_fds); }
    ~Signal()
    {
        close(m_fds[0]);
        close(m_fds[1]);
    }
    Signal(const Signal &) = delete;
    Signal &operator=(const Signal &) = delete;
    void raise() { (void)!write(m_fds[1], "x", 1); }
    void await()
    {
        char c;
        (void)!read(m_fds[0], &c, 1);
    }

private:
    int m_fds[2] = {-1, -1};
};

} // namespace enginetest
