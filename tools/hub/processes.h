#pragma once
// Runs ffprobe and ffmpeg: argument vectors, never a shell, so no file name can become a command.
// Every child runs in a list so that stopping the hub stops them too.
#include <QByteArray>
#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;   // -1 when it could not start or was killed
    QByteArray out;      // standard output, whole
    QByteArray err;      // the last 8 KB of standard error
};

// Runs argv[0] (looked up in PATH) to its end.
ProcessResult runProcess(const std::vector<std::string> &argv);
// Sends SIGTERM to every child still running; new ones are refused from then on.
void stopAllProcesses();
