#pragma once
// VideoPlayer: the video item every screen uses. It plays one source at a time behind a
// PlayerEngine (libmpv today) and draws the picture in the scene graph, which must be OpenGL:
// the host chooses that (QQuickWindow::setGraphicsApi) before its first window. A picture that
// fills the window is drawn straight into it, in the scene's own pass, between what lies under
// the item and what lies over it; one that doesn't (or one the window redraws far more often
// than it changes) is drawn aside and copied into its place. Either way it is opaque: the
// item's opacity is not applied to the picture.
//
// QML: source, startPosition (seconds, taken when a source starts), paused, speed (pitch kept),
// captions (show the stream's subtitle track), captionsPosition (the bottom of the captions'
// area, percent of the height: 100 is the foot of the picture), caFile (an extra trusted CA for
// https streams; set before the source, taken when the engine is made); read-only position,
// duration, playing, ended, errorString, seeking (a seek asked for has not shown its picture
// yet), pictureShown, tracksKnown (the current load's tracks are read) and hasCaptions (it has a subtitle
// track); failed(message) (message may be empty when the engine has nothing to say; its first
// line is for the viewer, a second one the detail),
// endReached(), started() (first picture of a load); stop(), seek(seconds), skip(seconds).
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PlayerEngine;

class VideoPlayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double startPosition READ startPosition WRITE setStartPosition NOTIFY startPositionChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(bool captions READ captions WRITE setCaptions NOTIFY captionsChanged)
    Q_PROPERTY(
        int captionsPosition READ captionsPosition WRITE setCaptionsPosition NOTIFY captionsPositionChanged)
    Q_PROPERTY(bool tracksKnown READ tracksKnown NOTIFY tracksChanged)
    Q_PROPERTY(bool hasCaptions READ hasCaptions NOTIFY tracksChanged)
    Q_PROPERTY(QString caFile READ caFile WRITE setCaFile NOTIFY caFileChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool ended READ ended NOTIFY endedChanged)
    Q_PROPERTY(bool seeking READ seeking NOTIFY seekingChanged)
    // The current load has shown its first picture (false while it loads, and after a failure).
    Q_PROPERTY(bool pictureShown READ pictureShown NOTIFY pictureShownChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)

public:
    explicit VideoPlayer(QQuickItem *parent = nullptr);
    ~VideoPlayer() override;

    QUrl source() const { return source_; }
    void setSource(const QUrl &);
    double startPosition() const { return startPosition_; }
    void setStartPosition(double);
    bool paused() const { return paused_; }
    void setPaused(bool);
    double speed() const { return speed_; }
    void setSpeed(double);
    bool captions() const { return captions_; }
    void setCaptions(bool);
    int captionsPosition() const { return captionsPosition_; }
    void setCaptionsPosition(int);
    bool tracksKnown() const { return tracksKnown_; }
    bool hasCaptions() const { return hasCaptions_; }
    QString caFile() const { return caFile_; }
    void setCaFile(const QString &);
    double position() const { return position_; }
    double duration() const { return duration_; }
    bool playing() const;
    bool ended() const { return ended_; }
    bool seeking() const { return seekPending_; }
    bool pictureShown() const { return started_; }
    QString errorString() const { return errorString_; }

    Q_INVOKABLE void stop();
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void skip(double seconds);

    // The engine's drawer, for the scene graph's synchronize step (render thread, GUI blocked).
    std::shared_ptr<class FrameDrawer> drawer() const;

    // Speed from QUILLBAY_PLAYBACK_SPEED (tests run tapes faster than real time), else 1.
    static double defaultSpeed();

signals:
    void sourceChanged();
    void startPositionChanged();
    void pausedChanged();
    void speedChanged();
    void caFileChanged();
    void captionsChanged();
    void captionsPositionChanged();
    void tracksChanged();
    void positionChanged();
    void durationChanged();
    void playingChanged();
    void endedChanged();
    void seekingChanged();
    void pictureShownChanged();
    void errorStringChanged();
    void failed(const QString &message);
    void endReached();
    void started();

protected:
    void componentComplete() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void start();
    void ensureEngine();
    void dropEngine();
    void setPosition(double);
    void setDuration(double);
    void setStarted(bool);
    void setEnded(bool);
    void setSeekPending(bool);
    void setErrorString(const QString &);
    void setTracks(bool known, bool hasCaptions);

    std::unique_ptr<PlayerEngine> engine_;
    QUrl source_;
    double startPosition_ = 0;
    bool paused_ = false;
    double speed_ = 1;
    QString caFile_;
    bool captions_ = false;
    int captionsPosition_ = 100;
    bool tracksKnown_ = false;
    bool hasCaptions_ = false;
    double position_ = 0;
    double duration_ = 0;
    bool started_ = false; // the current load has shown a picture
    bool seeking_ = false;
    bool seekPending_ = false; // from seek() until the engine shows the picture there
    qint64 seekStartedMs_ = 0;
    bool ended_ = false;
    bool closing_ = false;
    QString errorString_;
};
