#pragma once
// Runs ffprobe and ffmpeg: argument vectors, never a shell, so no file name can become a command.
// Every child runs in a list so that stopping the hub stops them too.
#include <QByteArray>
#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1; // -1 when it could not start or was killed
    QByteArray out; // standard output, whole
    QByteArray err; // the last 8 KB of standard error
};

// Runs argv[0] (looked up in PATH) to its end, or kills it after timeoutSeconds (0: no limit)
// so that a child stuck on a bad file can't hold its worker for ever.
ProcessResult runProcess(const std::vector<std::string> &argv, double timeoutSeconds = 0);
// Sends SIGTERM to every child still running; new ones are refused from then on.
void stopAllProcesses();
