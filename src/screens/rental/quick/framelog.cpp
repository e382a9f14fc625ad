/*
 * Opens the log once, at construction, and then follows the item from window to window, so that at
 * most one window's swaps are written at a time. Without an open descriptor no handler is ever
 * connected.
 */
#include "framelog.h"

#include <QQuickWindow>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

FrameLog::FrameLog(QQuickItem *parent) : QQuickItem(parent)
{
    const QByteArray path = qgetenv("QUILLBAY_FRAME_LOG");
    if (!path.isEmpty())
        m_fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

FrameLog::~FrameLog()
{
    // Disconnected before the close, so that a later swap does not write to a descriptor number
    // that may have been reused.
    QObject::disconnect(m_connection);
    if (m_fd >= 0)
        ::close(m_fd);
}

void FrameLog::itemChange(ItemChange change, const ItemChangeData &data)
{
    // Leaving a scene arrives here too, with a null window: attach() then only disconnects.
    if (change == ItemSceneChange)
        attach(data.window);
    QQuickItem::itemChange(change, data);
}

void FrameLog::attach(QQuickWindow *window)
{
    QObject::disconnect(m_connection);
    if (m_fd < 0 || !window)
        return;
    const int fd = m_fd;
    // Written whole with one write() per frame, so a killed process leaves complete lines.
    m_connection = connect(window, &QQuickWindow::frameSwapped, this, [fd] {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        // Room enough: a 64-bit count has at most 19 digits, plus newline and terminator.
        char line[32];
        const int n = std::snprintf(line, sizeof line, "%lld\n",
                                    (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        if (n > 0 && ::write(fd, line, size_t(n)) < 0) {
            // nothing to do: a lost line only thins the sample
        }
    }, Qt::DirectConnection);
}
