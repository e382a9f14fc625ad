#pragma once
// PipelineWarmup (QML): shows its sample components together for one frame, out of sight, so
// that the graphics driver builds their shaders before a screen first needs them.
//   PipelineWarmup { anchors.fill: parent; samples: [ Component { VHSShelfCard {} }, ... ] }
// Place it first in an opaque screen: the samples are drawn under it, inside a one-pixel clip.
// A software renderer compiles each new shader on first draw, tens of milliseconds apiece in
// the render thread, and the GUI thread waits for that frame before it can show the next: the
// first opening of a screen stalled for a quarter of a second. Paid here, it is paid while the
// first screen sits idle. The samples are made asynchronously, one after another, out of
// sight, then shown in one frame and destroyed once it is on screen: every frame redraws the
// whole idle screen as well, so one frame for all costs far less than one a sample. `done`
// turns true then (logged at info level on quillbay.app, with the time it took, the GUI
// thread's CPU time meanwhile and how long its event loop was held up).
// QUILLBAY_SKIP_WARMUP=1 (for benchmarks that weigh what the warm-up buys) draws nothing and
// is done at once.
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlIncubator>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QTimer>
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
    void show();
    void onFrameSwapped();
    void finish();

    QList<QQmlComponent *> samples_;
    QQuickItem *clip_ = nullptr;
    std::unique_ptr<Incubator> incubator_;
    QQuickItem *batch_ = nullptr; // the samples, hidden until all are made
    QMetaObject::Connection swapped_;
    QElapsedTimer clock_;
    qint64 cpuAtStart_ = 0;
    qint64 heldMs_ = 0;
    QPointer<QTimer> held_;
    int index_ = -1;
    int framesLeft_ = 0;
    bool done_ = false;
};
