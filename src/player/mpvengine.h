#pragma once
// PlayerEngine on libmpv, on the GUI thread: one MpvCore per engine, commands to it, its events
// drained into the engine's signals (observed properties, log lines turned into failure texts).
// Its MpvDrawer draws the picture on the render thread; its StreamGuard stops a load whose
// stream keeps failing. A stream's captions come from the one WebVTT file its CaptionSource
// finds, added as a track of its own; only without one does the stream's own subtitle track show.
// With the player's debug lines on it says once a second how many pictures were drawn and dropped.
#include "player/captionsource.h"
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
        QString caFile; // extra trusted CA; empty: the system store only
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

    // What a failure log line says: a line in a viewer's words, then one with the detail;
    // empty when it says nothing useful.
    static QString describeLogLine(const QString &text);

private:
    Q_INVOKABLE void drainEvents();
    Q_INVOKABLE void drawerReady();
    void tracksLoaded();
    void captionsFound(const QUrl &file);
    void chooseCaptions();
    void captionsAdded(uint64_t userdata, int error);
    void moveCaptions();
    void startFile();
    void logDecoder();
    void guardGaveUp(uint64_t load);
    void logFrames();

    struct Pending {
        QUrl url;
        double start = 0;
        bool paused = false;
    };

    std::shared_ptr<MpvCore> core_;
    std::shared_ptr<MpvDrawer> drawer_;
    QString description_; // the best failure description seen for the current load
    double lastPosition_ = -1;
    bool pictureShown_ = false;
    bool decoderLogged_ = false;
    bool drawerReady_ = false;
    std::unique_ptr<StreamGuard> guard_;
    uint64_t load_ = 0; // the guard's number for the current load
    bool givenUp_ = false; // the guard stopped the current load
    std::optional<Pending> pending_; // a load waiting for the render context
    CaptionSource captionSource_;
    // The current load's captions: the file found (once looked for) and the stream's own track.
    bool captionsLooked_ = false;
    bool fileLoaded_ = false;
    QUrl captionsFile_;
    int64_t streamSubtitle_ = -1;
    int64_t fileSubtitle_ = -1; // the captions file's track, given with the load
    uint64_t loadNumber_ = 0;
    // A load waits a moment for its captions file, so the file comes with it.
    std::optional<Pending> awaitingCaptions_;
    QTimer captionWait_;
    QTimer waitForDrawer_;
    QTimer frameLog_; // with debug lines only: the frames drawn, once a second
};
