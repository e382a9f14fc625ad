#include "state/store.h"
#include "hub/hubapi.h"
#include "state/resumesalvage.h"

#include <QSettings>
#include <cmath>

namespace {

QString resumeKey(qint64 tapeId)
{
    return QStringLiteral("resume.tape.") + QString::number(tapeId);
}

QVariantMap shelfMap(const Shelf &s)
{
    QVariantList covers;
    covers.reserve(s.covers.size());
    for (const VHSCover &c : s.covers)
        covers.append(coverjson::toVariantMap(c));
    return QVariantMap{
        {QStringLiteral("name"), s.name},
        {QStringLiteral("covers"), covers},
        {QStringLiteral("bodiesCaption"), bodiesCaption(s.covers)},
        {QStringLiteral("yearSpan"), yearSpan(s.covers)},
    };
}

} // namespace

struct Store::Impl {
    QSettings *settings = nullptr;
    std::unique_ptr<QSettings> ownSettings;

    TVStatus status;
    QList<Tape> tapes;
    QList<Shelf> shelves;
    QMap<qint64, Tape> tapesByID;   // the later tape wins for a repeated id, as on the shelves
    bool isLoading = false;
    bool hasLoadedOnce = false;
    std::optional<QString> lastError;
    QString market;

    // What QML reads: built on the first read after the records change, then reused.
    QVariantMap statusMap;
    mutable std::optional<QVariantList> tapesList;
    mutable std::optional<QVariantList> shelvesList;

    int nextTicket = 1;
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
    d->statusMap = hubjson::toJson(d->status).toVariantMap();
}

Store::~Store() = default;

const TVStatus &Store::status() const { return d->status; }

void Store::setStatus(const TVStatus &status)
{
    d->status = status;
    d->statusMap = hubjson::toJson(status).toVariantMap();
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
QVariantList Store::tapesList() const
{
    if (!d->tapesList) {
        QVariantList list;
        list.reserve(d->tapes.size());
        for (const Tape &t : d->tapes)
            list.append(hubjson::toJson(t).toVariantMap());
        d->tapesList = std::move(list);
    }
    return *d->tapesList;
}

QVariantList Store::shelvesList() const
{
    if (!d->shelvesList) {
        QVariantList list;
        list.reserve(d->shelves.size());
        for (const Shelf &s : d->shelves)
            list.append(shelfMap(s));
        d->shelvesList = std::move(list);
    }
    return *d->shelvesList;
}
QString Store::lastErrorText() const { return d->lastError.value_or(QString()); }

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

QVariantMap Store::tapeById(qint64 id) const
{
    const Tape *t = findTape(id);
    return t ? hubjson::toJson(*t).toVariantMap() : QVariantMap();
}

const Tape *Store::findTape(qint64 id) const
{
    const auto it = d->tapesByID.constFind(id);
    return it == d->tapesByID.cend() ? nullptr : &*it;
}

void Store::refresh()
{
    if (!d->isLoading) {
        d->isLoading = true;
        emit isLoadingChanged();
    }
    HubAPI::shared().fetchStatus(this, [this](HubResult<TVStatus> r) {
        if (r.ok()) {
            setStatus(r.value());
            setLastError(std::nullopt);
        } else {
            setLastError(r.error().message());
        }
        startLoad([this] {
            if (!d->hasLoadedOnce) {
                d->hasLoadedOnce = true;
                emit hasLoadedOnceChanged();
            }
            // With overlapping refreshes the first to finish clears the flag.
            if (d->isLoading) {
                d->isLoading = false;
                emit isLoadingChanged();
            }
        });
    });
}

void Store::loadTapes()
{
    startLoad({});
}

void Store::startLoad(std::function<void()> then)
{
    const QString market = d->market;
    HubAPI::shared().fetchTapes(
        this, market.isEmpty() ? std::nullopt : std::optional(market), std::nullopt, 1, 200,
        [this, market, then = std::move(then)](HubResult<TapePage> r) {
            // A load for a market the viewer has since left would show the wrong shelves.
            if (market == d->market) {
                if (r.ok())
                    setTapes(r.value().items);
                else if (d->tapes.isEmpty())
                    setLastError(r.error().message());
            }
            if (then)
                then();
        });
}

void Store::setTapes(const QList<Tape> &tapes)
{
    d->tapes = tapes;
    d->shelves = makeShelves(tapes);
    d->tapesByID = d->shelves.isEmpty() ? QMap<qint64, Tape>() : d->shelves.first().tapesByID;

    d->tapesList.reset();
    d->shelvesList.reset();

    emit tapesChanged();
    emit shelvesChanged();
    emit marketTapeCountChanged();
    setLastError(std::nullopt);
}

void Store::setLastError(const std::optional<QString> &error)
{
    if (error == d->lastError)
        return;
    d->lastError = error;
    emit lastErrorChanged();
}

int Store::search(const QString &query)
{
    const int ticket = d->nextTicket++;
    search(query, this, [this, ticket](QList<Tape> tapes) {
        QVariantList list;
        list.reserve(tapes.size());
        for (const Tape &t : tapes)
            list.append(hubjson::toJson(t).toVariantMap());
        emit searchFinished(ticket, list);
    });
    return ticket;
}

void Store::search(const QString &query, QObject *context, std::function<void(QList<Tape>)> done)
{
    const QString market = d->market;
    HubAPI::shared().fetchTapes(context, market.isEmpty() ? std::nullopt : std::optional(market), query, 1, 200,
                                [done = std::move(done)](HubResult<TapePage> r) {
                                    done(r.ok() ? r.value().items : QList<Tape>());
                                });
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
