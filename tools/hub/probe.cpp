/*
 * Answers what a media file holds by running ffprobe on it and reading its JSON, with a SQLite
 * table in front to spare repeated runs. A probe first looks for a stored answer; on a miss it
 * runs ffprobe, parses the output and stores the raw JSON, so cached and fresh answers go through
 * the same parser. One mutex covers the database handle and is held for a lookup or a store, not
 * while ffprobe runs, so several threads can probe at once. A null handle means no cache: lookups
 * miss and stores do nothing.
 */
#include "probe.h"

#include "processes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sqlite3.h>

Prober::Prober(const QString &cacheFile)
{
    if (cacheFile.isEmpty())
        return;
    const QByteArray name = cacheFile.toLocal8Bit();
    if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK
        || sqlite3_exec(db_,
               "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
               "CREATE TABLE IF NOT EXISTS probes(path TEXT PRIMARY KEY, size INTEGER, mtime INTEGER, json "
               "BLOB);",
               nullptr, nullptr, nullptr)
            != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed here; closing a
        // null one does nothing.
        sqlite3_close(db_); // a cache that can't be opened only costs probing again
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 5000); // several hubs on one cache
}

Prober::~Prober()
{
    sqlite3_close(db_);
}

// Size and time are part of the lookup, so a file changed under the same name misses although its
// path still has a row.
std::optional<QByteArray> Prober::cached(const QString &path, qint64 size, qint64 mtimeNs)
{
    std::lock_guard lock(mutex_);
    if (!db_)
        return std::nullopt;
    sqlite3_stmt *st = nullptr;
    std::optional<QByteArray> out;
    const QByteArray p = path.toUtf8();
    if (sqlite3_prepare_v2(
            db_, "SELECT json FROM probes WHERE path = ? AND size = ? AND mtime = ?", -1, &st, nullptr)
        != SQLITE_OK)
        return out;
    sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, size);
    sqlite3_bind_int64(st, 3, mtimeNs);
    // The blob belongs to the statement and dies with it, so the bytes are copied out before
    // finalize.
    if (sqlite3_step(st) == SQLITE_ROW)
        out = QByteArray(static_cast<const char *>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    return out;
}

// The path is the primary key, so a changed file's new answer replaces its old row.
void Prober::keep(const QString &path, qint64 size, qint64 mtimeNs, const QByteArray &json)
{
    std::lock_guard lock(mutex_);
    if (!db_)
        return;
    sqlite3_stmt *st = nullptr;
    const QByteArray p = path.toUtf8();
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO probes(path, size, mtime, json) VALUES (?, ?, ?, ?)",
            -1, &st, nullptr)
        != SQLITE_OK)
        return;
    sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, size);
    sqlite3_bind_int64(st, 3, mtimeNs);
    sqlite3_bind_blob(st, 4, json.constData(), int(json.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

// The first real video stream and the first audio stream win; later ones are ignored. why is
// written only on failure.
std::optional<ProbeResult> readProbe(const QByteArray &json, QString *why)
{
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    ProbeResult r;
    for (const QJsonValue &v : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject s = v.toObject();
        const QString type = s.value(QStringLiteral("codec_type")).toString();
        // A cover picture in a music file is a video stream too; it is no recording.
        const bool picture
            = s.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt();
        if (type == QLatin1String("video") && r.videoCodec.isEmpty() && !picture) {
            r.videoCodec = s.value(QStringLiteral("codec_name")).toString();
            r.width = s.value(QStringLiteral("width")).toInt();
            r.height = s.value(QStringLiteral("height")).toInt();
        } else if (type == QLatin1String("audio") && r.audioCodec.isEmpty()) {
            r.audioCodec = s.value(QStringLiteral("codec_name")).toString();
        }
    }
    // ffprobe gives the duration as a JSON string; a missing or unreadable one becomes 0 and is
    // refused below.
    r.duration = root.value(QStringLiteral("format"))
                     .toObject()
                     .value(QStringLiteral("duration"))
                     .toString()
                     .toDouble();
    if (r.videoCodec.isEmpty()) {
        *why = QStringLiteral("no video in it");
        return std::nullopt;
    }
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(r.duration > 0)) {
        *why = QStringLiteral("no running time");
        return std::nullopt;
    }
    return r;
}

std::optional<ProbeResult> Prober::probe(const QString &path, qint64 size, qint64 mtimeNs, QString *why)
{
    if (auto json = cached(path, size, mtimeNs))
        return readProbe(*json, why);
    // The file: prefix keeps a name with a colon from being read as a protocol and one with a
    // leading dash as an option.
    const ProcessResult p = runProcess(
        {"ffprobe", "-v", "error", "-protocol_whitelist", "file", "-show_entries",
            "format=duration:stream=codec_type,codec_name,width,height:stream_disposition=attached_pic",
            "-of", "json", "file:" + QFile::encodeName(path).toStdString()},
        60);
    if (p.exitCode != 0) {
        // Only the last line of the error text goes into the reason.
        QString said = QString::fromUtf8(p.err).trimmed().section(QLatin1Char('\n'), -1);
        said.remove(QStringLiteral("file:") + path + QStringLiteral(": ")); // the log line names it already
        *why = QStringLiteral("ffprobe can't read it")
            + (said.isEmpty() ? QString() : QStringLiteral(" (") + said + QStringLiteral(")"));
        return std::nullopt;
    }
    auto r = readProbe(p.out, why);
    // Stored even when readProbe refused it, so a file without video is refused from the cache
    // next time. A failed ffprobe run returned earlier and will be tried again.
    keep(path, size, mtimeNs, p.out);
    return r;
}
