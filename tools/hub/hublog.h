#pragma once
// One line on standard error, whole even when threads log at once.
#include <QString>
#include <cstdio>
#include <mutex>

inline void hubLog(const QString &line)
{
    static std::mutex mutex;
    const QByteArray text = "quillbay-hub: " + line.toUtf8() + "\n";
    std::lock_guard lock(mutex);
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}
