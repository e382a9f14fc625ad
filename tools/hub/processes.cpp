/*
 * Runs a child process to its end while collecting its output, and can stop all running children
 * at once. The calling thread spawns the child in its own process group, polls both of its pipes
 * until they close or the time is up, then reaps it. Running children are kept in a shared set
 * under a mutex, which is how stopAllProcesses, called from another thread, finds them.
 */
#include "processes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Guards both children and stopping.
std::mutex childrenMutex;
std::set<pid_t> children;
bool stopping = false;

// Appends what one read gives; false at the end of the pipe.
bool readInto(int fd, QByteArray &into, qsizetype keepLast)
{
    char buf[65536];
    ssize_t n;
    do
        n = read(fd, buf, sizeof buf);
    while (n < 0 && errno == EINTR);
    // A read error counts as the end too, so the caller closes the pipe instead of polling it
    // again.
    if (n <= 0)
        return false;
    into.append(buf, n);
    // Drops the oldest bytes: with a limit of 8192, a buffer grown to 8500 loses its first 308. A
    // limit of 0 keeps everything.
    if (keepLast > 0 && into.size() > keepLast)
        into.remove(0, into.size() - keepLast);
    return true;
}

} // namespace

ProcessResult runProcess(const std::vector<std::string> &argv, double timeoutSeconds)
{
    ProcessResult r;
    int out[2], err[2];
    // Close-on-exec keeps a child spawned by another thread from inheriting these ends and holding
    // the pipe open. The dup2 copies at 1 and 2 do not carry the flag.
    if (pipe2(out, O_CLOEXEC) != 0)
        return r;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The hub blocks its stop signals for sigwait; a child starts with none blocked or ignored.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // A group of its own, so that stopping it stops whatever it started too.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = 0;
    {
        // Spawning and recording happen under one lock, so stopAllProcesses either sees this child
        // in the set or has already made the spawn refuse.
        std::lock_guard lock(childrenMutex);
        rc = stopping ? ECANCELED : posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
        if (rc == 0)
            children.insert(pid);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent must drop its write ends, or the reads below would never reach the end of the
    // pipes.
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        close(out[0]);
        close(err[0]);
        r.err = QByteArray("cannot start ") + args[0] + ": " + strerror(rc);
        return r;
    }
    // Both pipes are watched together; draining one first could leave the child blocked on the
    // other once that was full.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int pending = 2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    bool killed = false;
    while (pending > 0) {
        // -1 waits without a limit: there is no timeout, or the group has been killed and its
        // pipes are about to close.
        int wait = -1;
        if (timeoutSeconds > 0 && !killed) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                kill(-pid, SIGKILL); // the pipes close with the group
                killed = true;
                r.err += "\nstopped after " + QByteArray::number(timeoutSeconds, 'f', 0) + " s";
            } else {
                // One poll waits at most a minute and the loop then works out the rest: 90 s left
                // becomes 60 s, then about 30 s.
                wait = int(std::min<long long>(left.count(), 60'000));
            }
        }
        const int ready = poll(fds, 2, wait);
        if (ready == 0)
            continue;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents)
                continue;
            if (!readInto(fds[i].fd, i == 0 ? r.out : r.err, i == 0 ? 0 : 8192)) {
                close(fds[i].fd);
                fds[i].fd = -1; // poll skips a negative descriptor
                --pending;
            }
        }
    }
    for (pollfd &f : fds)
        if (f.fd >= 0)
            close(f.fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    {
        std::lock_guard lock(childrenMutex);
        children.erase(pid);
    }
    // Only a normal exit gives a code; a child ended by a signal or by the timeout gives -1.
    r.exitCode = !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Does not wait for the children; each runProcess call still reaps its own.
void stopAllProcesses()
{
    std::lock_guard lock(childrenMutex);
    stopping = true;
    for (pid_t pid : children)
        kill(-pid, SIGTERM);
}
