/*
 * Looks for the one caption file behind an HLS stream and reports it through found, with an empty
 * URL when there is none. find() starts a search, get() downloads the master playlist and then the
 * subtitle rendition's, and renditionPlaylist() and singleFile() pick the next URL from each. One
 * search runs at a time: find() first cancels the one before, and generation_ keeps a late result
 * of an old search from being reported as the new one's.
 */
#include "player/captionsource.h"

#include "player/playerlog.h"

#include <QFile>
#include <QMap>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {
// Playlists are small; anything bigger is not one.
constexpr qint64 kMostBytes = 1 << 20;
// Qt counts this from the last bytes moved, so a slow download that keeps moving may take longer
// in all.
constexpr int kTimeoutMs = 10000;

// An HLS attribute list: NAME=VALUE pairs, commas between, quoted values may hold commas.
QMap<QByteArray, QByteArray> attributes(const QByteArray &list)
{
    // For NAME="English, CC",URI="en.m3u8" the comma inside the quotes stays in the value, and the
    // next pair starts after the comma that follows the closing quote. A quote left open takes the
    // rest of the list, and a name given twice keeps its last value.
    QMap<QByteArray, QByteArray> out;
    qsizetype i = 0;
    while (i < list.size()) {
        const qsizetype eq = list.indexOf('=', i);
        if (eq < 0)
            break;
        const QByteArray name = list.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        QByteArray value;
        if (j < list.size() && list[j] == '"') {
            const qsizetype close = list.indexOf('"', j + 1);
            value = list.mid(j + 1, (close < 0 ? list.size() : close) - j - 1);
            j = close < 0 ? list.size() : close + 1;
            const qsizetype comma = list.indexOf(',', j);
            j = comma < 0 ? list.size() : comma + 1;
        } else {
            const qsizetype comma = list.indexOf(',', j);
            value = list.mid(j, (comma < 0 ? list.size() : comma) - j).trimmed();
            j = comma < 0 ? list.size() : comma + 1;
        }
        out.insert(name, value);
        i = j;
    }
    return out;
}

// Trimming also takes off the '\r' of CRLF files, without which the exact match on #EXT-X-ENDLIST
// would fail.
QList<QByteArray> playlistLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    for (const QByteArray &l : text.split('\n')) {
        const QByteArray t = l.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    return lines;
}

bool isHls(const QByteArray &text)
{
    return text.trimmed().startsWith("#EXTM3U");
}
} // namespace

CaptionSource::CaptionSource(const QString &caFile, QObject *parent) : QObject(parent), caFile_(caFile) { }

CaptionSource::~CaptionSource()
{
    cancel();
}

QUrl CaptionSource::renditionPlaylist(const QByteArray &master, const QUrl &base)
{
    if (!isHls(master))
        return {};
    // The first subtitle rendition marked DEFAULT=YES wins; without one, the first listed is
    // taken.
    QUrl first, chosen;
    for (const QByteArray &line : playlistLines(master)) {
        if (!line.startsWith("#EXT-X-MEDIA:"))
            continue;
        // sizeof counts the literal's closing null, so 14 - 1 skips the 13 characters of the tag.
        const auto a = attributes(line.mid(int(sizeof("#EXT-X-MEDIA:")) - 1));
        if (a.value("TYPE") != "SUBTITLES" || a.value("URI").isEmpty())
            continue;
        const QUrl uri = base.resolved(QUrl(QString::fromUtf8(a.value("URI"))));
        if (first.isEmpty())
            first = uri;
        if (chosen.isEmpty() && a.value("DEFAULT") == "YES")
            chosen = uri;
    }
    return chosen.isEmpty() ? first : chosen;
}

QUrl CaptionSource::singleFile(const QByteArray &playlist, const QUrl &base)
{
    if (!isHls(playlist))
        return {};
    // One file line plus #EXT-X-ENDLIST gives that file's URL. Lines are counted, not distinct
    // names, so a file listed twice, as with byte ranges, gives an empty URL.
    bool finished = false;
    QList<QByteArray> files;
    for (const QByteArray &line : playlistLines(playlist)) {
        if (line == "#EXT-X-ENDLIST")
            finished = true;
        else if (!line.startsWith('#'))
            files << line;
    }
    // A sliding or growing playlist, or one of many pieces, stays with the rendition.
    if (!finished || files.size() != 1)
        return {};
    return base.resolved(QUrl(QString::fromUtf8(files.first())));
}

void CaptionSource::cancel()
{
    // Raising the number drops a result that finish() has queued but not yet delivered.
    ++generation_;
    if (reply_) {
        // abort() emits finished at once. Still connected, its handler would call finish() under
        // the new number and report an empty result for the search about to start.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    reply_ = nullptr;
}

void CaptionSource::find(const QUrl &url)
{
    cancel();
    const QString scheme = url.scheme();
    // path() leaves out the query, so "live.m3u8?id=7" passes too.
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || !url.path().endsWith(QLatin1String(".m3u8"))) {
        finish({});
        return;
    }
    get(url, 0);
}

void CaptionSource::finish(const QUrl &captions)
{
    // The result is queued, so found comes after find() has returned even when the URL is turned
    // down at once. The number is taken now and compared on delivery, so a cancel() in between
    // silences it.
    const quint64 g = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, g, captions] {
            if (g == generation_)
                emit found(captions);
        },
        Qt::QueuedConnection);
}

// Step 0 reads the master playlist, step 1 the rendition's.
void CaptionSource::get(const QUrl &url, int step)
{
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
        network_->setStrictTransportSecurityEnabled(false);
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("QuillbayTV"));
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (url.scheme() == QLatin1String("https")) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        if (!caFile_.isEmpty()) {
            QFile f(caFile_);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray data = f.readAll();
                QList<QSslCertificate> certs = QSslCertificate::fromData(data, QSsl::Pem);
                if (certs.isEmpty())
                    certs = QSslCertificate::fromData(data, QSsl::Der);
                // These are added to the system's certificates, not put in their place. If the
                // file can't be opened the request goes on with the system's alone.
                ssl.addCaCertificates(certs);
            }
        }
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(ssl);
    }
    QNetworkReply *reply = network_->get(request);
    reply_ = reply;
    // Aborting here leads to the finished handler with an error set, so an oversized answer ends
    // as an empty result.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > kMostBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, step] {
        // Deletion waits for the event loop, so the reply can still be read below. reply_ is
        // cleared so that a later cancel() doesn't touch a deleted reply.
        reply->deleteLater();
        if (reply_ == reply)
            reply_ = nullptr;
        // Without an HTTP answer the attribute is missing and toInt() gives 0, which counts as a
        // failure.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            qCDebug(lcPlayer, "captions file not found: %s", qPrintable(reply->errorString()));
            finish({});
            return;
        }
        const QByteArray body = reply->read(kMostBytes);
        const QUrl base = reply->url(); // after any redirect
        if (step == 0) {
            const QUrl rendition = renditionPlaylist(body, base);
            if (rendition.isEmpty())
                finish({});
            else
                get(rendition, 1);
        } else {
            finish(singleFile(body, base));
        }
    });
}
