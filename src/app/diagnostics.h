#pragma once
// Diagnostics for tests and benchmarks, each switched on by one environment variable read once:
//   QUILLBAY_STALL_LOG=FILE          every time the GUI thread's event loop goes more than 20 ms
//                                    without turning: "stall_ms <length> at_ms <since start>"
//   QUILLBAY_REPORT_FIRST_FRAME=1    "first-frame rss_kib=<resident KiB>" on stdout at the first
//                                    frame on screen
//   QUILLBAY_FRAME_LOG=FILE          FrameLog {}: one line per frame swapped by the window the
//                                    item stands in, the CLOCK_MONOTONIC time in nanoseconds
//   QUILLBAY_TEXT_MAP=FILE           twice a second FILE is replaced by the texts on screen, one
//                                    per line: "x y width height text" in window pixels (for
//                                    contrast measurements against a screenshot); items
//                                    marked offstage (drawn out of sight) are left out
// Without its variable each does nothing.
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace diagnostics {
// The stall log and the first-frame report for the application's window.
void watch(QQuickWindow *window);
} // namespace diagnostics

class FrameLog : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FrameLog(QQuickItem *parent = nullptr);
    ~FrameLog() override;

protected:
    void itemChange(ItemChange, const ItemChangeData &) override;

private:
    void attach(QQuickWindow *);
    QMetaObject::Connection m_connection;
};
