#include "state/store.h"
#include "hub/hubapi.h"

#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

// The instance create() hands QML.
QPointer<Store> registered;

const char *const kOfflineNote
    = QT_TRANSLATE_NOOP("Store", "Shelves from earlier \u2014 the hub can't be reached right now.");

struct Shelving {
    QList<Tape> tapes;
    QList<Shelf> shelves;
};

constexpr qint64 kPageSize = 200;

// Covers and shelves of a page, made on a pool thread; done runs on context's thread.
void shelveInBackground(QObject *context, QList<Tape> tapes, std::function<void(Shelving)> done)
{
    QtConcurrent::run([tapes = std::move(tapes)] {
        return Shelving{tapes, makeShelves(tapes)};
    }).then(context, std::move(done));
}

// The fields a box is drawn from: a first page equal in these shows nothing new.
bool sameBox(const Tape &a, const Tape &b)
{
    return a.id == b.id && a.title == b.title && a.meetingDate == b.meetingDate && a.body == b.body
        && a.market == b.market && a.sizeBytes == b.sizeBytes && a.hasAgenda == b.hasAgenda
        && a.hasTranscript == b.hasTranscript && a.streamURLPath == b.streamURLPath;
}

} // namespace

struct Store::Impl {
    TVStatus status;
    QList<Tape> tapes;
    QList<Shelf> shelves;
    bool isLoading = false;
    bool hasLoadedOnce = false;
    std::optional<QString> lastError;
    QString market;
    bool offline = false;
    bool unreachable = false;
    QString tapesMarket; // the market `tapes` were loaded for

    quint64 loadsStarted = 0; // ticket of the newest load
    quint64 loadShown = 0; // ticket of the load whose shelves are shown
    int failuresInARow = 0;
    int pageFailuresInARow = 0;
    QTimer retry;
    int holdOffMs = 0; // the longest Retry-After a failure of this round carried

    // The back-off's next wait, stretched by up to a quarter at random so that sets failing
    // together don't come back together, and never sooner than the hub asked.
    void startRetry(int failuresInARow, const HubError &why)
    {
        holdOffMs = std::max(holdOffMs, why.retryAfterMs());
        const double ms = Store::retryDelaySeconds(failuresInARow) * 1000.0
            * (1 + 0.25 * QRandomGenerator::global()->generateDouble());
        retry.start(std::max(int(ms), holdOffMs));
        holdOffMs = 0;
    }

    // The pages of the shown load: the first as it came, the hub's total, where the next starts.
    QList<Tape> firstPage;
    qint64 total = 0;
    qint64 received = 0; // items of every page so far, repeats included
    qint64 nextPage = 2;
    bool lastPageEmpty = false;
    QMap<qint64, Tape> tapesByID; // shared by every shelf
    QHash<QString, qsizetype> shelfAt; // shelf name -> index in shelves
    QPointer<QObject> pageRequest; // context of the page in flight; deleting it cancels

    ShelvesModel shelvesModel;
};

Store::Store(QObject *parent) : QObject(parent), d(std::make_unique<Impl>())
{
    QJSEngine::setObjectOwnership(&d->shelvesModel, QJSEngine::CppOwnership);
    d->retry.setSingleShot(true);
    connect(&d->retry, &QTimer::timeout, this, &Store::refresh);
}

Store::~Store() = default;

void Store::setInstance(Store *store)
{
    registered = store;
}

Store *Store::instance()
{
    return registered;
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

const TVStatus &Store::status() const
{
    return d->status;
}

void Store::takeStatus(const HubResult<TVStatus> &answer)
{
    if (answer.ok())
        setStatus(answer.value());
    else if (answer.error().kind == HubError::Kind::Transport)
        setHubUnreachable(true);
}

void Store::setStatus(const TVStatus &status)
{
    d->status = status;
    setHubUnreachable(false);
    emit statusChanged();
    emit marketTapeCountChanged();
}

const QList<Tape> &Store::tapes() const
{
    return d->tapes;
}
qint64 Store::tapesTotal() const
{
    return d->total;
}
const QList<Shelf> &Store::shelves() const
{
    return d->shelves;
}
bool Store::isLoading() const
{
    return d->isLoading;
}
bool Store::hasLoadedOnce() const
{
    return d->hasLoadedOnce;
}
std::optional<QString> Store::lastError() const
{
    return d->lastError;
}
QString Store::market() const
{
    return d->market;
}
ShelvesModel *Store::shelvesModel() const
{
    return &d->shelvesModel;
}
QString Store::lastErrorText() const
{
    return d->lastError.value_or(QString());
}
QString Store::offlineNote() const
{
    return d->offline ? QCoreApplication::translate("Store", kOfflineNote) : QString();
}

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
    // The old market's next page would only be thrown away.
    delete d->pageRequest;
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
            takeStatus(r);
            setLastError(std::nullopt);
        } else {
            setLastError(r.error().message());
            d->holdOffMs = std::max(d->holdOffMs, r.error().retryAfterMs());
            takeStatus(r);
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

void Store::checkHub()
{
    if (d->isLoading)
        return;
    HubAPI::shared().fetchStatus(this, [this](HubResult<TVStatus> r) {
        if (r.ok()) {
            // The hub is back: everything is asked again. A status as before changes nothing.
            const bool recovering = d->unreachable;
            if (recovering || !(r.value() == d->status))
                takeStatus(r);
            if (recovering)
                refresh();
        } else {
            takeStatus(r);
        }
    });
}

bool Store::hubUnreachable() const
{
    return d->unreachable;
}

void Store::setHubUnreachable(bool v)
{
    if (v == d->unreachable)
        return;
    d->unreachable = v;
    emit hubUnreachableChanged();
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
        d->holdOffMs = 0;
        d->retry.stop();
        return;
    }
    ++d->failuresInARow;
    d->startRetry(d->failuresInARow, HubError());
}

void Store::startLoad(std::function<void(bool failed)> then)
{
    const QString market = d->market;
    const quint64 ticket = ++d->loadsStarted;
    HubAPI::shared().fetchTapes(this, market.isEmpty() ? std::nullopt : std::optional(market), std::nullopt,
        1, kPageSize, [this, market, ticket, then = std::move(then)](HubResult<TapePage> r) {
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
                d->holdOffMs = std::max(d->holdOffMs, r.error().retryAfterMs());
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
            const TapePage page = r.value();
            shelveInBackground(this, page.items, [this, market, ticket, cached, finish, page](Shelving done) {
                // Stale: the viewer left the market, or a newer load is shown already.
                if (market == d->market && ticket > d->loadShown) {
                    d->loadShown = ticket;
                    // The same first page again (a retry, a refresh): the shelves and the pages
                    // after it stay, and paging goes on where it stopped.
                    const bool same = d->tapesMarket == market && !d->tapes.isEmpty()
                        && std::equal(page.items.cbegin(), page.items.cend(), d->firstPage.cbegin(),
                            d->firstPage.cend(), sameBox)
                        && page.total == d->total;
                    if (!same) {
                        d->tapesMarket = market;
                        d->firstPage = page.items;
                        d->total = page.total;
                        d->received = page.items.size();
                        d->nextPage = 2;
                        d->lastPageEmpty = page.items.isEmpty();
                        d->pageFailuresInARow = 0;
                        setTapes(done.tapes, std::move(done.shelves));
                    }
                    setOfflineNote(cached);
                    if (!cached)
                        setLastError(std::nullopt);
                    delete d->pageRequest;
                    loadNextPage();
                }
                finish(cached);
            });
        });
}

// "quillbay.store.info=true" says when a load's last page is in (what tests wait for).
Q_LOGGING_CATEGORY(lcStore, "quillbay.store", QtWarningMsg)

void Store::loadNextPage()
{
    if (d->received >= d->total || d->lastPageEmpty || d->tapes.size() >= maxTapes) {
        qCInfo(lcStore, "every page in: %lld tapes", qlonglong(d->tapes.size()));
        return;
    }
    const QString market = d->market;
    const quint64 ticket = d->loadShown;
    const qint64 number = d->nextPage;
    auto *request = new QObject(this);
    d->pageRequest = request;
    HubAPI::shared().fetchTapes(request, market.isEmpty() ? std::nullopt : std::optional(market),
        std::nullopt, number, kPageSize, [this, market, ticket, number, request](HubResult<TapePage> r) {
            request->deleteLater();
            auto current = [this, market, ticket, number] {
                return market == d->market && ticket == d->loadShown && number == d->nextPage;
            };
            if (!current())
                return;
            if (!r.ok()) {
                // What arrived stays, as after any failed reload; the same page is asked again
                // by the back-off (a refresh whose first page matches goes on from here).
                if (r.error().kind == HubError::Kind::Transport)
                    setOfflineNote(true);
                ++d->pageFailuresInARow;
                d->startRetry(d->pageFailuresInARow, r.error());
                return;
            }
            const bool cached = r.unreachable().has_value();
            const TapePage page = r.value();
            shelveInBackground(this, page.items, [this, current, cached, page](Shelving done) {
                if (!current())
                    return;
                d->pageFailuresInARow = 0;
                d->received += page.items.size();
                d->total = page.total;
                d->lastPageEmpty = page.items.isEmpty();
                ++d->nextPage;
                if (cached)
                    setOfflineNote(true);
                addPage(done.tapes, std::move(done.shelves));
                loadNextPage();
            });
        });
}

void Store::addPage(const QList<Tape> &tapes, QList<Shelf> pageShelves)
{
    if (tapes.isEmpty())
        return;
    d->tapes += tapes;
    // The map is shared by every shelf; letting go of those shares first keeps it from being
    // copied whole for each page.
    for (Shelf &s : d->shelves)
        s.tapesByID = {};
    QSet<qint64> retaped;
    for (const Tape &t : tapes) {
        if (d->tapesByID.contains(t.id))
            retaped.insert(t.id);
        d->tapesByID.insert(t.id, t);
    }
    for (Shelf &ps : pageShelves) {
        const auto at = d->shelfAt.constFind(ps.name);
        if (at != d->shelfAt.cend()) {
            d->shelves[*at].covers += ps.covers;
        } else {
            d->shelfAt.insert(ps.name, d->shelves.size());
            d->shelves.append(Shelf{ps.name, std::move(ps.covers), {}});
        }
    }
    for (Shelf &s : d->shelves)
        s.tapesByID = d->tapesByID;
    d->shelvesModel.growShelves(d->shelves, retaped);

    emit tapesChanged();
    emit shelvesChanged();
    emit marketTapeCountChanged();
}

void Store::setTapes(const QList<Tape> &tapes, QList<Shelf> shelves)
{
    d->tapes = tapes;
    d->shelves = std::move(shelves);
    d->tapesByID = d->shelves.isEmpty() ? QMap<qint64, Tape>() : d->shelves.first().tapesByID;
    d->shelfAt.clear();
    for (qsizetype i = 0; i < d->shelves.size(); ++i)
        d->shelfAt.insert(d->shelves[i].name, i);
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
