/*
 * Defines the input log category and finds out why a device can't be opened by trying it.
 */
#include "app/input/inputlog.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInput, "quillbay.input", QtInfoMsg)

QString inputlog::openError(const QString &path, bool writable)
{
    // Non-blocking, and never taking a serial port as controlling terminal.
    const int fd = ::open(QFile::encodeName(path).constData(),
        (writable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    return QString::fromLocal8Bit(std::strerror(errno));
}
