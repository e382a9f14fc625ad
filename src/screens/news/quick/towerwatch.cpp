#include "screens/news/quick/towerwatch.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

TowerWatch::TowerWatch(QObject *parent) : QObject(parent)
{
    sleep_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the cycle is 6 seconds plus the requests.
    sleep_.setTimerType(Qt::PreciseTimer);
    connect(&sleep_, &QTimer::timeout, this, [this] { cycle(generation_); });
    stations_ = tunerStations(NewsStatus::placeholder());
}

TowerWatch::~TowerWatch()
{
    cancelWatch();
}

Store *TowerWatch::store() const
{
    return store_.data();
}

void TowerWatch::setStore(Store *s)
{
    if (s == store_)
        return;
    if (store_)
        disconnect(store_, nullptr, this, nullptr);
    store_ = s;
    if (store_)
        connect(store_, &Store::statusChanged, this, &TowerWatch::statusUpdated);
    emit storeChanged();
    statusUpdated();
}

void TowerWatch::setActive(bool on)
{
    if (on == active_)
        return;
    active_ = on;
    emit activeChanged();
    if (active_) {
        startWatch();
    } else {
        cancelWatch();
        dropPlayer();
    }
}

TunerStation TowerWatch::currentStation() const
{
    if (selected_)
        return *selected_;
    if (!stations_.isEmpty())
        return stations_.first();
    const NewsStatus &news = store_ ? store_->status().news : NewsStatus::placeholder();
    return {QStringLiteral("5"), QStringLiteral("5 O'Clock News"), news.hlsURL};
}

QVariantList TowerWatch::stationList() const
{
    QVariantList out;
    out.reserve(stations_.size());
    for (const auto &s : stations_)
        out.append(QVariant::fromValue(s));
    return out;
}

void TowerWatch::statusUpdated()
{
    const TunerStation before = currentStation();
    auto next = tunerStations(store_ ? store_->status().news : NewsStatus::placeholder());
    if (next != stations_) {
        stations_ = std::move(next);
        emit stationsChanged();
    }
    const TunerStation now = currentStation();
    if (now != before)
        emit currentStationChanged();
    // The watch is keyed by the current station's path.
    if (active_ && now.path != watchedPath_)
        startWatch();
}

void TowerWatch::pick(const TunerStation &s)
{
    const TunerStation before = currentStation();
    if (s.path == before.path)
        return;
    dropPlayer();
    setLive(false);
    setChecking(true);
    selected_ = s;
    if (currentStation() != before)
        emit currentStationChanged();
    if (active_)
        startWatch();
}

int TowerWatch::retryDelayMs(int failuresInARow, double random01)
{
    const int doublings = std::clamp(failuresInARow - 1, 0, 6);
    const double base = std::min(1000.0 * (1 << doublings), 60000.0);
    return int(std::lround(base * (1 + 0.5 * std::clamp(random01, 0.0, 1.0))));
}

void TowerWatch::playerStarted()
{
    playingFor_.start();
}

void TowerWatch::playerFailed()
{
    if (!hasPlayer())
        return;
    if (playingFor_.isValid() && playingFor_.elapsed() >= 30000)
        playerFailures_ = 0;
    playingFor_.invalidate();
    ++playerFailures_;
    dropPlayer();
    setLive(false);
    if (!active_)
        return;
    // The watch starts over after the back-off instead of at once.
    cancelWatch();
    context_ = new QObject(this);
    watchedPath_ = currentStation().path;
    setChecking(true);
    sleep_.start(retryDelayMs(playerFailures_, QRandomGenerator::global()->generateDouble()));
}

void TowerWatch::startWatch()
{
    cancelWatch();
    context_ = new QObject(this);
    watchedPath_ = currentStation().path;
    setChecking(true);
    cycle(generation_);
}

void TowerWatch::cancelWatch()
{
    ++generation_;
    sleep_.stop();
    probeCall_.cancel();
    statusCall_.cancel();
    probeCall_ = {};
    statusCall_ = {};
    if (context_) {
        // Later, not now: this may run inside one of the context's own callbacks.
        context_->deleteLater();
        context_ = nullptr;
    }
    watchedPath_.clear();
}

void TowerWatch::cycle(quint64 generation)
{
    if (generation != generation_ || !context_)
        return;
    // The path is read afresh each cycle.
    probeCall_ = HubAPI::shared().probe(
        context_, currentStation().path, [this, generation](bool live) { probeAnswered(generation, live); });
}

void TowerWatch::probeAnswered(quint64 generation, bool live)
{
    if (generation != generation_)
        return;
    probeCall_ = {};
    if (live)
        startPlayer();
    else
        dropPlayer();
    setLive(live);
    setChecking(false);
    emit probed(live);
    if (generation != generation_)
        return; // a handler of the signals above restarted the watch

    statusCall_ = HubAPI::shared().fetchStatus(context_, [this, generation](HubResult<TVStatus> r) {
        if (generation != generation_)
            return;
        statusCall_ = {};
        // A failed fetch keeps the old status (unless the hub is gone: the card stops promising
        // a broadcast); background polling stays silent, and waits as long as a busy hub asks
        // (within reason).
        if (store_)
            store_->takeStatus(r);
        const int wait = r.ok() ? 0 : r.error().retryAfterMs();
        if (generation == generation_)
            sleep_.start(std::max(sleepMs_, wait));
    });
}

void TowerWatch::startPlayer()
{
    const auto url = HubAPI::resolve(currentStation().path);
    if (!url) {
        // The probe answered but the path gives no address: no player, try again next cycle.
        dropPlayer();
        return;
    }
    // A player for another stream (the default station's path changed) is replaced.
    if (playerUrl_ != *url)
        setPlayerUrl(*url);
}

void TowerWatch::dropPlayer()
{
    setPlayerUrl(QUrl());
}

void TowerWatch::setLive(bool v)
{
    if (v != isLive_) {
        isLive_ = v;
        emit isLiveChanged();
    }
}

void TowerWatch::setChecking(bool v)
{
    if (v != checking_) {
        checking_ = v;
        emit checkingChanged();
    }
}

void TowerWatch::setPlayerUrl(const QUrl &u)
{
    if (u != playerUrl_) {
        playerUrl_ = u;
        emit playerUrlChanged();
    }
}
