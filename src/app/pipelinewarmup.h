#pragma once
// PipelineWarmup (QML): shows each of its sample components for one frame, out of sight, so
// that the graphics driver builds their shaders before a screen first needs them.
//   PipelineWarmup { anchors.fill: parent; samples: [ Component { VHSShelfCard {} }, ... ] }
// Place it first in an opaque screen: the samples are drawn under it, inside a one-pixel clip.
// A software renderer compiles each new shader on first draw, tens of milliseconds apiece in
// the render thread, and the GUI thread waits for that frame before it can show the next: the
// first opening of a screen stalled for a quarter of a second. Paid here, it is paid while the
// first screen sits idle. One sample a frame keeps those frames apart; samples are made
// asynchronously and destroyed once their frame is on screen; `done` turns true after the last
// (logged at info level on quillbay.app, with the time it took and the GUI thread's CPU time
// meanwhile).
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlIncubator>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PipelineWarmup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<QQmlComponent> samples READ samples)
    Q_PROPERTY(bool done READ done NOTIFY doneChanged)
    Q_CLASSINFO("DefaultProperty", "samples")
public:
    explicit PipelineWarmup(QQuickItem *parent = nullptr);
    ~PipelineWarmup() override;

    QQmlListProperty<QQmlComponent> samples();
    bool done() const { return done_; }

signals:
    void doneChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange, const ItemChangeData &) override;

private:
    class Incubator;
    void start();
    void next();
    void shown(QObject *);
    void onFrameSwapped();
    void finish();

    QList<QQmlComponent *> samples_;
    QQuickItem *clip_ = nullptr;
    std::unique_ptr<Incubator> incubator_;
    QPointer<QObject> current_;
    QMetaObject::Connection swapped_;
    QElapsedTimer clock_;
    qint64 cpuAtStart_ = 0;
    int index_ = -1;
    int framesLeft_ = 0;
    bool done_ = false;
};
