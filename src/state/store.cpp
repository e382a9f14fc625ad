#include "state/store.h"
#include "hub/hubapi.h"
#include "hub/settings.h"
#include "state/qmlrecords.h"
#include "state/resumesalvage.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QQmlEngine>
#include <QSettings>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

QString resumeKey(qint64 tapeId)
{
    return QStringLiteral("resume.tape.") + QString::number(tapeId);
}

QString durationKey(qint64 tapeId)
{
    return QStringLiteral("duration.tape.") + QString::number(tapeId);
}

const QString kCaptionsKey = QStringLiteral("captions");

// The instance create() hands QML.
QPointer<Store> registered;

const QString kOfflineNote = QStringLiteral("Shelves from earlier \u2014 the hub can't be reached right now.");

struct Shelving {
    QList<Tape> tapes;
    QList<Shelf> shelves;
};

} // namespace

struct Store::Impl {
    QSettings *settings = nullptr;
    std::unique_ptr<QSettings> ownSettings;

    TVStatus status;
    QList<Tape> tapes;
    QList<Shelf> shelves;
    bool isLoading = false;
    bool hasLoadedOnce = false;
    std::optional<QString> lastError;
    QString market;
    bool offline = false;
    QString tapesMarket;   // the market `tapes` were loaded for

    quint64 loadsStarted = 0;   // ticket of the newest load
    quint64 loadShown = 0;      // ticket of the load whose shelves are shown
    int failuresInARow = 0;
    QTimer retry;

    QVariantMap statusMap;   // what QML reads, made when the status changes
    ShelvesModel shelvesModel;
};

Store::Store(QSettings *settings, QObject *parent) : QObject(parent), d(std::make_unique<Impl>())
{
    if (settings) {
        d->settings = settings;
    } else {
        // $XDG_CONFIG_HOME/quillbay/resume.ini: the resume positions and nothing else.
        d->ownSettings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                     QStringLiteral("quillbay"), QStringLiteral("resume"));
        d->settings = d->ownSettings.get();
    }
    salvageResumeEntries(*d->settings);
    d->statusMap = qmlrecords::status(d->status);
    QJSEngine::setObjectOwnership(&d->shelvesModel, QJSEngine::CppOwnership);
    d->retry.setSingleShot(true);
    connect(&d->retry, &QTimer::timeout, this, &Store::refresh);
}

Store::~Store() = default;

void Store::setInstance(Store *store)
{
    registered = store;
}

Store *Store::create(QQmlEngine *, QJSEngine *)
{
    if (registered) {
        QJSEngine::setObjectOwnership(registered, QJSEngine::CppOwnership);
        return registered;
    }
    // A host that registered none (a component test): one of the engine's own.
    auto *own = new Store(nullptr);
    QJSEngine::setObjectOwnership(own, QJSEngine::JavaScriptOwnership);
    return own;
}

const TVStatus &Store::status() const { return d->status; }

void Store::setStatus(const TVStatus &status)
{
    d->status = status;
    d->statusMap = qmlrecords::status(status);
    emit statusChanged();
    emit marketTapeCountChanged();
}

const QList<Tape> &Store::tapes() const { return d->tapes; }
const QList<Shelf> &Store::shelves() const { return d->shelves; }
bool Store::isLoading() const { return d->isLoading; }
bool Store::hasLoadedOnce() const { return d->hasLoadedOnce; }
std::optional<QString> Store::lastError() const { return d->lastError; }
QString Store::market() const { return d->market; }
QVariantMap Store::statusMap() const { return d->statusMap; }
ShelvesModel *Store::shelvesModel() const { return &d->shelvesModel; }
QString Store::lastErrorText() const { return d->lastError.value_or(QString()); }
QString Store::offlineNote() const { return d->offline ? kOfflineNote : QString(); }

int Store::retryDelaySeconds(int failuresInARow)
{
    static const int steps[] = {5, 10, 30, 60};
    return steps[std::clamp(failuresInARow - 1, 0, 3)];
}

void Store::setMarket(const QString &slug)
{
    if (slug == d->market)
        return;
    d->market = slug;
    emit marketChanged();
    emit marketTapeCountChanged();
    // The request goes out now; its answer arrives later on this thread.
    loadTapes();
}

qint64 Store::marketTapeCount() const
{
    if (d->market.isEmpty())
        return d->status.reelhaven.tapes;
    for (const TapeMarket &m : d->status.reelhaven.markets)
        if (m.slug == d->market)
            return m.tapes;
    return d->tapes.size();
}

void Store::refresh()
{
    d->retry.stop();
    if (!d->isLoading) {
        d->isLoading = true;
        emit isLoadingChanged();
    }
    HubAPI::shared().fetchStatus(this, [this](HubResult<TVStatus> r) {
        const bool statusFailed = !r.ok();
        if (r.ok()) {
            setStatus(r.value());
            setLastError(std::nullopt);
        } else {
            setLastError(r.error().message());
        }
        startLoad([this, statusFailed](bool tapesFailed) {
            if (!d->hasLoadedOnce) {
                d->hasLoadedOnce = true;
                emit hasLoadedOnceChanged();
            }
            // With overlapping refreshes the first to finish clears the flag.
            if (d->isLoading) {
                d->isLoading = false;
                emit isLoadingChanged();
            }
            settleRetry(statusFailed || tapesFailed);
        });
    });
}

void Store::loadTapes()
{
    startLoad([this](bool failed) {
        if (failed)
            settleRetry(true);
    });
}

void Store::settleRetry(bool failed)
{
    if (!failed) {
        d->failuresInARow = 0;
        d->retry.stop();
        return;
    }
    ++d->failuresInARow;
    d->retry.start(retryDelaySeconds(d->failuresInARow) * 1000);
}

void Store::startLoad(std::function<void(bool failed)> then)
{
    const QString market = d->market;
    const quint64 ticket = ++d->loadsStarted;
    HubAPI::shared().fetchTapes(
        this, market.isEmpty() ? std::nullopt : std::optional(market), std::nullopt, 1, 200,
        [this, market, ticket, then = std::move(then)](HubResult<TapePage> r) {
            auto finish = [this, market, then](bool failed) {
                if (then)
                    then(failed);
            };
            // A load for a market the viewer has since left would show the wrong shelves.
            if (market != d->market) {
                finish(false);
                return;
            }
            if (!r.ok()) {
                if (d->tapes.isEmpty() || d->tapesMarket != market) {
                    // Another market's tapes would pass for this one's: they go, the error shows.
                    if (!d->tapes.isEmpty())
                        setTapes({}, {});
                    setLastError(r.error().message());
                } else if (r.error().kind == HubError::Kind::Transport) {
                    setOfflineNote(true);
                }
                finish(true);
                return;
            }
            // Decoded on the client's thread; the covers and shelves are made on a pool thread,
            // and only the finished shelves come back here.
            const bool cached = r.unreachable().has_value();
            auto promise = std::make_shared<QPromise<Shelving>>();
            auto *watcher = new QFutureWatcher<Shelving>(this);
            connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, market, ticket, cached, finish] {
                watcher->deleteLater();
                Shelving done = watcher->future().takeResult();
                // Stale: the viewer left the market, or a newer load is shown already.
                if (market == d->market && ticket > d->loadShown) {
                    d->loadShown = ticket;
                    d->tapesMarket = market;
                    setTapes(done.tapes, std::move(done.shelves));
                    setOfflineNote(cached);
                    if (!cached)
                        setLastError(std::nullopt);
                }
                finish(cached);
            });
            watcher->setFuture(promise->future());
            QThreadPool::globalInstance()->start([promise, tapes = r.value().items] {
                promise->start();
                promise->addResult(Shelving{tapes, makeShelves(tapes)});
                promise->finish();
            });
        });
}

void Store::setTapes(const QList<Tape> &tapes, QList<Shelf> shelves)
{
    d->tapes = tapes;
    d->shelves = std::move(shelves);
    d->shelvesModel.setShelves(d->shelves);

    emit tapesChanged();
    emit shelvesChanged();
    emit marketTapeCountChanged();
}

void Store::setOfflineNote(bool on)
{
    if (on == d->offline)
        return;
    d->offline = on;
    emit offlineNoteChanged();
}

void Store::setLastError(const std::optional<QString> &error)
{
    if (error == d->lastError)
        return;
    d->lastError = error;
    emit lastErrorChanged();
}

double Store::resumePosition(qint64 tapeId) const
{
    bool ok = false;
    const double v = d->settings->value(resumeKey(tapeId)).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

bool Store::saveResume(qint64 tapeId, double seconds)
{
    // A position that is not a number would come back as a resume point nobody can seek to.
    if (!(seconds >= 60) || !std::isfinite(seconds))
        d->settings->remove(resumeKey(tapeId));
    else
        d->settings->setValue(resumeKey(tapeId), seconds);
    // On disk before returning: a crash a moment later loses nothing.
    d->settings->sync();
    emit resumeChanged(tapeId);
    return d->settings->status() == QSettings::NoError;
}

bool Store::clearResume(qint64 tapeId)
{
    d->settings->remove(resumeKey(tapeId));
    d->settings->sync();
    emit resumeChanged(tapeId);
    return d->settings->status() == QSettings::NoError;
}

double Store::tapeDuration(qint64 tapeId) const
{
    bool ok = false;
    const double v = d->settings->value(durationKey(tapeId)).toDouble(&ok);
    return ok && std::isfinite(v) && v > 0 ? v : 0;
}

bool Store::saveDuration(qint64 tapeId, double seconds)
{
    if (!(seconds > 0) || !std::isfinite(seconds))
        return false;
    if (std::fabs(tapeDuration(tapeId) - seconds) <= 0.5)
        return true;
    d->settings->setValue(durationKey(tapeId), seconds);
    d->settings->sync();
    emit resumeChanged(tapeId);
    return d->settings->status() == QSettings::NoError;
}

bool Store::captions() const
{
    const QString v = d->settings->value(kCaptionsKey).toString();
    if (v == QLatin1String("on") || v == QLatin1String("off"))
        return v == QLatin1String("on");
    return HubSettings::current().captions;
}

void Store::setCaptions(bool shown)
{
    const bool before = captions();
    d->settings->setValue(kCaptionsKey, shown ? QStringLiteral("on") : QStringLiteral("off"));
    d->settings->sync();
    if (shown != before)
        emit captionsChanged();
}
