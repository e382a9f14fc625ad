#pragma once
// JSON answers both hubs send: errors, validated bodies (ETag, Last-Modified, 304) and query items.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace answers {

inline constexpr const char *jsonType = "application/json; charset=utf-8";
inline constexpr const char *playlistType = "application/vnd.apple.mpegurl";

int64_t nowSeconds();
QByteArray compact(const QJsonObject &o);
void sendJson(httplib::Response &res, int status, const QByteArray &body);
void sendError(httplib::Response &res, int status, const QString &message);
// A 200 JSON answer with its validators (an ETag from the body; Last-Modified when given), or a
// bodiless 304 when the request's validators show the client holds it already.
void sendValidated(const httplib::Request &req, httplib::Response &res, const QByteArray &body,
    std::optional<int64_t> modified = std::nullopt);
// An integer query item: the fallback when absent, none when present but not a whole number.
std::optional<int64_t> intParam(const httplib::Request &req, const char *name, int64_t fallback);
QString param(const httplib::Request &req, const char *name);

} // namespace answers
