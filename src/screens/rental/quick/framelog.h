#pragma once
// FrameLog: when QUILLBAY_FRAME_LOG names a file, appends one line per frame swapped by the
// window this item stands in: the CLOCK_MONOTONIC time in nanoseconds. Inert otherwise.
// For the frame-pacing benchmark of the shop.
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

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
    int m_fd = -1;
};
