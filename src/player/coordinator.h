#pragma once
// Coordinator: watches one VideoPlayer for the tape player and turns what it sees into three
// reports: progress(seconds) every 10 seconds of media time (and when playback starts, pauses
// or jumps), finished() at the end of the tape, failure(message) when the tape can't play.
// detach() stops all of them at once; closing detaches before pausing, so nothing reported
// follows a close.
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class VideoPlayer;
Q_MOC_INCLUDE("player/videoplayer.h")

class Coordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool attached READ attached NOTIFY attachedChanged)
public:
    using QObject::QObject;
    ~Coordinator() override;

    static constexpr double kReportInterval = 10.0;
    static constexpr double kSeekThreshold = 1.0; // a start at or before this plays from 0

    // Starts the player on url: from startAt when it is above a second, else from the beginning.
    Q_INVOKABLE void attach(VideoPlayer *player, const QUrl &url, double startAt);
    Q_INVOKABLE void detach();
    bool attached() const { return player_ != nullptr; }

    // Used when the player has no words for a failure.
    static QString fallbackFailure();

signals:
    void progress(double seconds);
    void finished();
    void failure(const QString &message);
    void attachedChanged();

private:
    void onPosition();
    void report();

    QPointer<VideoPlayer> player_;
    QList<QMetaObject::Connection> connections_;
    qint64 lastInterval_ = -1;
};
