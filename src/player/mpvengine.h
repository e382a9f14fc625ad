#pragma once
// PlayerEngine on libmpv: one mpv core per engine, drawn through mpv's OpenGL render API into
// the item's framebuffer object.
#include "player/playerengine.h"

#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

struct MpvCore;

class MpvEngine : public PlayerEngine {
    Q_OBJECT
public:
    struct Options {
        QString caFile;          // extra trusted CA; empty: the system store only
        double speed = 1.0;
        bool debugLog = false;   // "player:" lines on stderr (cores alive, first picture)
    };
    explicit MpvEngine(const Options &options, QObject *parent = nullptr);
    ~MpvEngine() override;

    void load(const QUrl &url, double startSeconds, bool paused) override;
    void stop() override;
    void setPaused(bool paused) override;
    void seek(double seconds) override;
    void setSpeed(double rate) override;
    std::shared_ptr<FrameDrawer> drawer() const override;

    bool isValid() const;
    // mpv cores alive in this process, including one a renderer has not let go of yet.
    static int liveCores();

    // What a failure log line says, in a viewer's words; empty when it says nothing useful.
    static QString describeLogLine(const QString &text);

private:
    Q_INVOKABLE void drainEvents();
    Q_INVOKABLE void drawerReady();

    struct Pending {
        QUrl url;
        double start = 0;
        bool paused = false;
    };

    std::shared_ptr<MpvCore> core_;
    std::shared_ptr<FrameDrawer> drawer_;
    QString description_;   // the best failure description seen for the current load
    double lastPosition_ = -1;
    bool pictureShown_ = false;
    bool drawerReady_ = false;
    std::optional<Pending> pending_;   // a load waiting for the render context
    QTimer waitForDrawer_;   // the current load's first picture is out
};
