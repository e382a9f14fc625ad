/*
 * Builds the JSON answers and reads query items from requests. Errors and validated bodies both go
 * out through sendJson, which sets status, caching and content type together. sendValidated hashes
 * the finished body into an ETag, compares the request's validators with it and sends a bare 304
 * on a match. The two date helpers share one format, so a Last-Modified sent out compares equal
 * when a client returns it.
 */
#include "answers.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QLocale>
#include <chrono>
#include <httplib.h>

namespace answers {

namespace {

QByteArray httpDate(int64_t secs)
{
    return QLocale::c()
        .toString(
            QDateTime::fromSecsSinceEpoch(secs, Qt::UTC), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
}

std::optional<int64_t> readHttpDate(const std::string &text)
{
    const QDateTime t = QLocale::c().toDateTime(
        QString::fromStdString(text).trimmed(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    if (!t.isValid())
        return std::nullopt;
    // The 'GMT' in the format is literal text, so the parsed value counts as local time.
    // Relabelling it as UTC keeps the clock digits; converting it would shift them by the
    // machine's offset.
    QDateTime utc = t;
    utc.setTimeSpec(Qt::UTC);
    return utc.toSecsSinceEpoch();
}

} // namespace

int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void sendJson(httplib::Response &res, int status, const QByteArray &body)
{
    res.status = status;
    res.set_header("Cache-Control", "no-cache");
    res.set_content(body.constData(), size_t(body.size()), jsonType);
}

void sendError(httplib::Response &res, int status, const QString &message)
{
    sendJson(res, status, compact(QJsonObject{{QStringLiteral("error"), message}}));
}

void sendValidated(const httplib::Request &req, httplib::Response &res, const QByteArray &body,
    std::optional<int64_t> modified)
{
    const std::string etag = "\""
        + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(20).toStdString() + "\"";
    bool fresh = false;
    if (req.has_header("If-None-Match")) {
        const std::string tags = req.get_header_value("If-None-Match");
        // The substring search also covers a list of tags and weak ones with a W/ prefix. The
        // quotes belong to etag, so a longer tag that contains the same digits doesn't match.
        fresh = tags == "*" || tags.find(etag) != std::string::npos;
    } else if (modified && req.has_header("If-Modified-Since")) {
        const auto since = readHttpDate(req.get_header_value("If-Modified-Since"));
        fresh = since && *since >= *modified;
    }
    res.set_header("ETag", etag);
    if (modified)
        res.set_header("Last-Modified", httpDate(*modified).toStdString());
    if (fresh) {
        res.status = 304;
        res.set_header("Cache-Control", "no-cache");
        return;
    }
    sendJson(res, 200, body);
}

std::optional<int64_t> intParam(const httplib::Request &req, const char *name, int64_t fallback)
{
    if (!req.has_param(name))
        return fallback;
    bool ok = false;
    // A present but blank item fails the conversion too, so it gives none and not the fallback.
    const qint64 v = QString::fromStdString(req.get_param_value(name)).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString param(const httplib::Request &req, const char *name)
{
    return QString::fromStdString(req.get_param_value(name));
}

} // namespace answers
