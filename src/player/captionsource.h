#pragma once
// CaptionSource: a stream's captions as one WebVTT file the player can add as a track of its
// own. FFmpeg's HLS subtitle rendition sends its cues again after every seek (mpv then draws
// them over each other) and loses them after some; a file added beside the picture is read
// whole once and never does. find(url) reads an HLS master playlist: its subtitle rendition
// (the default one, else the first) when that is a finished playlist of a single file gives
// that file's address; anything else (not HLS, no rendition, several files, a failed request)
// gives an empty one, and the player falls back to the rendition. Certificates are verified,
// with caFile trusted besides the system's CAs.
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class CaptionSource : public QObject {
    Q_OBJECT
public:
    explicit CaptionSource(const QString &caFile, QObject *parent = nullptr);
    ~CaptionSource() override;

    // Looks for url's captions; found() follows once, queued. A new find cancels the last.
    void find(const QUrl &url);
    void cancel();

    // The subtitle rendition's playlist named by a master playlist, resolved against base.
    static QUrl renditionPlaylist(const QByteArray &master, const QUrl &base);
    // The one file of a finished media playlist, resolved against base; empty otherwise.
    static QUrl singleFile(const QByteArray &playlist, const QUrl &base);

signals:
    void found(const QUrl &captions); // empty: none to add

private:
    void get(const QUrl &url, int step);
    void finish(const QUrl &captions);

    QString caFile_;
    QNetworkAccessManager *network_ = nullptr;
    QPointer<QNetworkReply> reply_;
    quint64 generation_ = 0;
};
