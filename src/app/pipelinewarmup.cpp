#include "app/pipelinewarmup.h"

#include "app/applog.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <ctime>

namespace {
// CPU time of the calling thread, in milliseconds.
qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
} // namespace

class PipelineWarmup::Incubator : public QQmlIncubator {
public:
    explicit Incubator(PipelineWarmup *owner) : QQmlIncubator(Asynchronous), owner_(owner) { }

protected:
    void setInitialState(QObject *o) override
    {
        o->setParent(owner_->batch_);
        if (auto *item = qobject_cast<QQuickItem *>(o))
            item->setParentItem(owner_->batch_);
    }
    void statusChanged(Status s) override
    {
        if (s == Error)
            for (const QQmlError &e : errors())
                qCWarning(lcApp, "warm-up sample: %s", qPrintable(e.toString()));
        if (s == Ready || s == Error)
            QMetaObject::invokeMethod(
                owner_, [owner = owner_] { owner->next(); }, Qt::QueuedConnection);
    }

private:
    PipelineWarmup *owner_;
};

PipelineWarmup::PipelineWarmup(QQuickItem *parent) : QQuickItem(parent)
{
    clip_ = new QQuickItem(this);
    clip_->setSize(QSizeF(1, 1));
    clip_->setClip(true);
    // Out of the viewer's way as well as out of sight: nothing in here takes focus or is
    // reached by the arrows, and the text map leaves it out.
    clip_->setEnabled(false);
    clip_->setProperty("offstage", true);
}

// The samples and the incubator's object are clip_'s children; the frame connection ends with us.
PipelineWarmup::~PipelineWarmup() = default;

QQmlListProperty<QQmlComponent> PipelineWarmup::samples()
{
    return QQmlListProperty<QQmlComponent>(this, &samples_);
}

void PipelineWarmup::componentComplete()
{
    QQuickItem::componentComplete();
    start();
}

void PipelineWarmup::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        start();
}

void PipelineWarmup::start()
{
    if (!isComponentComplete() || done_ || index_ >= 0 || !window())
        return;
    clock_.start();
    cpuAtStart_ = threadCpuMs();
    if (lcApp().isInfoEnabled()) {
        // How long the GUI thread could not turn its event loop (working, or waiting for the
        // render thread), for the log: a 5 ms timer's lateness, once over a few milliseconds.
        held_ = new QTimer(this);
        held_->setTimerType(Qt::PreciseTimer);
        held_->setInterval(5);
        auto *tick = new QElapsedTimer;
        tick->start();
        connect(held_, &QTimer::timeout, this, [this, tick] {
            const qint64 gap = tick->restart();
            if (gap > 12)
                heldMs_ += gap - 5;
        });
        connect(held_, &QObject::destroyed, [tick] { delete tick; });
        held_->start();
    }
    if (qEnvironmentVariableIsSet("QUILLBAY_SKIP_WARMUP"))
        index_ = int(samples_.size());
    batch_ = new QQuickItem(clip_);
    batch_->setVisible(false);
    swapped_ = connect(
        window(), &QQuickWindow::frameSwapped, this, &PipelineWarmup::onFrameSwapped, Qt::QueuedConnection);
    next();
}

void PipelineWarmup::next()
{
    if (++index_ >= samples_.size()) {
        show();
        return;
    }
    QQmlComponent *c = samples_.at(index_);
    if (!c || !c->isReady()) {
        next(); // skipped: an inline component is ready, anything else is not worth waiting for
        return;
    }
    incubator_ = std::make_unique<Incubator>(this);
    QQmlContext *context = c->creationContext() ? c->creationContext() : qmlContext(this);
    c->create(*incubator_, context);
}

void PipelineWarmup::show()
{
    incubator_.reset();
    if (!batch_ || batch_->childItems().isEmpty()) {
        finish();
        return;
    }
    // Their first frame is the one being prepared now or the next; two swaps cover both.
    // Showing them asked for a frame already: asking again would only make the GUI thread wait.
    framesLeft_ = 2;
    batch_->setVisible(true);
}

void PipelineWarmup::onFrameSwapped()
{
    if (framesLeft_ <= 0)
        return;
    if (--framesLeft_ == 0) {
        delete batch_;
        batch_ = nullptr;
        finish();
    } else if (window()) {
        window()->update();
    }
}

void PipelineWarmup::finish()
{
    QObject::disconnect(swapped_);
    incubator_.reset();
    if (!done_) {
        // The GUI thread's time counts all it did meanwhile: an upper bound on the warm-up's share.
        qCInfo(lcApp,
            "drew %lld screen samples ahead of their screens in %lld ms, %lld ms on the GUI thread, "
            "which was held up %lld ms",
            qint64(samples_.size()), clock_.elapsed(), threadCpuMs() - cpuAtStart_, heldMs_);
        delete held_;
        done_ = true;
        emit doneChanged();
    }
}
