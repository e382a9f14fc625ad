#pragma once
// PlayerEngine on libmpv, on the GUI thread: one MpvCore per engine, commands to it, its events
// drained into the engine's signals (observed properties, log lines turned into failure texts).
// Its MpvDrawer draws the picture on the render thread; its StreamGuard stops a load whose
// stream keeps failing.
#include "player/playerengine.h"

#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class MpvCore;
class MpvDrawer;
class StreamGuard;

class MpvEngine : public PlayerEngine {
    Q_OBJECT
public:
    struct Options {
        QString caFile;   // extra trusted CA; empty: the system store only
        double speed = 1.0;
        bool captions = false;
    };
    explicit MpvEngine(const Options &options, QObject *parent = nullptr);
    ~MpvEngine() override;

    void load(const QUrl &url, double startSeconds, bool paused) override;
    void stop() override;
    void setPaused(bool paused) override;
    void seek(double seconds) override;
    void setSpeed(double rate) override;
    void setCaptions(bool shown) override;
    void setCaptionsPosition(int percent) override;
    std::shared_ptr<FrameDrawer> drawer() const override;

    bool isValid() const;

    // What a failure log line says, in a viewer's words; empty when it says nothing useful.
    static QString describeLogLine(const QString &text);

private:
    Q_INVOKABLE void drainEvents();
    Q_INVOKABLE void drawerReady();
    void tracksLoaded();
    void logDecoder();
    void guardGaveUp(uint64_t load);

    struct Pending {
        QUrl url;
        double start = 0;
        bool paused = false;
    };

    std::shared_ptr<MpvCore> core_;
    std::shared_ptr<MpvDrawer> drawer_;
    QString description_;   // the best failure description seen for the current load
    double lastPosition_ = -1;
    bool pictureShown_ = false;
    bool decoderLogged_ = false;
    bool drawerReady_ = false;
    std::unique_ptr<StreamGuard> guard_;
    uint64_t load_ = 0;       // the guard's number for the current load
    bool givenUp_ = false;   // the guard stopped the current load
    std::optional<Pending> pending_;   // a load waiting for the render context
    QTimer waitForDrawer_;
};
