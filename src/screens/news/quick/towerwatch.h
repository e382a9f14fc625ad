#pragma once
// The news screen's tower watch: which station is current, whether its stream answers, and
// whether a player should exist. Polls while active; the screen binds to it.
#include "hub/hubapi.h"
#include "screens/news/tunerstations.h"
#include "state/store.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <optional>

class TowerWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Store *store READ store WRITE setStore NOTIFY storeChanged)
    // True while the screen is shown: the watch runs only then, and a player only then.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // the strip, in order, as an array of tunerStation
    Q_PROPERTY(QVariantList stations READ stationList NOTIFY stationsChanged)
    Q_PROPERTY(TunerStation currentStation READ currentStation NOTIFY currentStationChanged)
    Q_PROPERTY(bool isLive READ isLive NOTIFY isLiveChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    // Empty when there is no player.
    Q_PROPERTY(QUrl playerUrl READ playerUrl NOTIFY playerUrlChanged)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY playerUrlChanged)

public:
    explicit TowerWatch(QObject *parent = nullptr);
    ~TowerWatch() override;

    Store *store() const;
    void setStore(Store *);
    bool active() const { return active_; }
    void setActive(bool);

    QList<TunerStation> stations() const { return stations_; }
    TunerStation currentStation() const;
    QVariantList stationList() const;
    bool isLive() const { return isLive_; }
    bool checking() const { return checking_; }
    QUrl playerUrl() const { return playerUrl_; }
    bool hasPlayer() const { return !playerUrl_.isEmpty(); }

    // The tuner strip's pick handler.
    Q_INVOKABLE void pick(const TunerStation &);

    // The player's own reports. A failed player is dropped and the stream asked after again
    // once a back-off has passed: 1 s, doubling with each failure in a row up to a minute,
    // each stretched by up to half again at random so that sets failing together spread out.
    // A player that played for half a minute starts the count again.
    Q_INVOKABLE void playerStarted();
    Q_INVOKABLE void playerFailed();
    static int retryDelayMs(int failuresInARow, double random01);

    static constexpr int kSleepMs = 6000;
    // Tests shorten the sleep between cycles.
    void setSleepMs(int ms) { sleepMs_ = ms; }

signals:
    void storeChanged();
    void activeChanged();
    void stationsChanged();
    void currentStationChanged();
    void isLiveChanged();
    void checkingChanged();
    void playerUrlChanged();
    // One cycle's probe answered (for tests and the soak).
    void probed(bool live);

private:
    void statusUpdated();
    void startWatch();
    void cancelWatch();
    void cycle(quint64 generation);
    void probeAnswered(quint64 generation, bool live);
    void startPlayer();
    void dropPlayer();
    void setLive(bool);
    void setChecking(bool);
    void setPlayerUrl(const QUrl &);

    QPointer<Store> store_;
    bool active_ = false;
    QList<TunerStation> stations_;
    std::optional<TunerStation> selected_;
    bool isLive_ = false;
    bool checking_ = true;
    QUrl playerUrl_;

    // The running watch: requests are bound to context_, stale answers are told apart
    // by generation_.
    quint64 generation_ = 0;
    QObject *context_ = nullptr;
    QTimer sleep_;
    int sleepMs_ = kSleepMs;
    HubCall probeCall_, statusCall_;
    QString watchedPath_;
    int playerFailures_ = 0;
    QElapsedTimer playingFor_;
};

struct TunerStationForeign {
    Q_GADGET
    QML_FOREIGN(TunerStation)
    QML_VALUE_TYPE(tunerStation)
};
