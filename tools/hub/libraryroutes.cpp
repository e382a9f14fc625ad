/*
 * Answers the GET requests of a library hub. A table of path patterns is tried in order, and the
 * first that matches the whole path runs its handler with the captured number or name. Handlers
 * look the tape up in the published catalogue, then send JSON built from it or a file from the
 * packager's folder or the live folder. The handlers hold references to the hub's parts, so those
 * must outlive the server's use of them.
 */
#include "libraryroutes.h"

#include "answers.h"
#include "indexer.h"
#include "media.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <httplib.h>
#include <regex>
#include <sys/stat.h>

using httplib::Request;
using httplib::Response;
using namespace answers;

namespace {

// How long a request for a stream not made yet waits for ffmpeg: inside the player's patience.
constexpr std::chrono::seconds packagingWait{40};

const char *typeOf(const QString &name)
{
    if (name.endsWith(QLatin1String(".m3u8")))
        return playlistType;
    if (name.endsWith(QLatin1String(".ts")))
        return "video/mp2t";
    if (name.endsWith(QLatin1String(".vtt")))
        return "text/vtt; charset=utf-8";
    if (name.endsWith(QLatin1String(".m4s")) || name.endsWith(QLatin1String(".mp4")))
        return "video/mp4";
    if (name.endsWith(QLatin1String(".aac")))
        return "audio/aac";
    return "application/octet-stream";
}

// What a player reads: playlists, segments, captions. Nothing else in those folders is served.
bool isMediaName(const QString &name)
{
    static const char *const kinds[] = {".m3u8", ".ts", ".vtt", ".m4s", ".mp4", ".aac"};
    // The suffix test is case-sensitive: "a.ts" passes and "a.TS" does not.
    return isSafeName(name) && std::any_of(std::begin(kinds), std::end(kinds), [&](const char *k) {
        return name.endsWith(QLatin1String(k));
    });
}

// Answers a regular file, when it is one; false otherwise.
bool sendFile(Response &res, const QString &path, bool noCache)
{
    // The type is checked before opening: a folder has no content to send, and opening a FIFO for
    // reading can block the thread until a writer appears.
    struct stat st { };
    if (stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    // Asked for with live playlists, which are rewritten under the same name: a copy reused from a
    // cache would hide the newer segments.
    if (noCache)
        res.set_header("Cache-Control", "no-cache");
    res.status = 200;
    res.set_content(data.constData(), size_t(data.size()), typeOf(path));
    return true;
}

class LibraryApi {
public:
    explicit LibraryApi(LibraryContext &hub) : hub_(hub)
    {
        add(R"(/api/tv/status)", [this](auto &req, auto &res, auto &) { status(req, res); });
        add(R"(/api/tv/tapes)", [this](auto &req, auto &res, auto &) { tapes(req, res); });
        // At most 18 digits, so the largest number, 999999999999999999, fits in 64 bits and
        // std::stoll can't throw. A longer one matches no route and gets the 404 in serve.
        add(R"(/api/tv/tape/(\d{1,18}))",
            [this](auto &req, auto &res, auto &m) { tape(req, res, std::stoll(m[1])); });
        add(R"(/api/meetings/(\d{1,18})/transcript)",
            [this](auto &req, auto &res, auto &m) { transcript(req, res, std::stoll(m[1])); });
        // The name can hold no slash and can't begin with a dot, so "..", hidden files and
        // sub-folders never reach the handler. It is 1 to 100 characters long.
        add(R"(/streams/(\d{1,18})/([A-Za-z0-9_][A-Za-z0-9_.-]{0,99}))", [this](auto &, auto &res, auto &m) {
            stream(res, std::stoll(m[1]), QString::fromStdString(m[2]));
        });
        add(R"(/live/news/([A-Za-z0-9_][A-Za-z0-9_.-]{0,99}))",
            [this](auto &, auto &res, auto &m) { live(res, QString::fromStdString(m[1])); });
    }

    void serve(const Request &req, Response &res)
    {
        std::smatch m;
        // The matches in m point into req.path, which stays in place while the handler runs.
        for (auto &[re, h] : routes_)
            if (std::regex_match(req.path, m, re))
                return h(req, res, m);
        sendError(res, 404, QStringLiteral("No such page on this hub."));
    }

private:
    using Handler = std::function<void(const Request &, Response &, const std::smatch &)>;
    void add(const char *pattern, Handler h) { routes_.emplace_back(std::regex(pattern), std::move(h)); }

    void status(const Request &req, Response &res)
    {
        const QByteArray news = compact(hub_.live.news(nowSeconds()));
        // Both halves are JSON text already, so they are joined as bytes. Unlike the tape answers
        // this one passes no catalogue time, because the news half changes while the catalogue
        // stays the same.
        sendValidated(req, res, "{\"news\":" + news + ",\"reelhaven\":" + hub_.catalogue.summaryJson() + "}");
    }

    void tapes(const Request &req, Response &res)
    {
        const auto page = intParam(req, "page", 1);
        const auto perPage = intParam(req, "per_page", Catalogue::defaultPerPage);
        if (!page || !perPage)
            return sendError(res, 400, QStringLiteral("page and per_page must be whole numbers."));
        PageQuery q;
        // Out-of-range pages are moved to the nearest end and not refused: page=0 and page=-5 both
        // give page 1.
        q.page = std::clamp<int64_t>(*page, 1, 1'000'000'000);
        q.perPage = *perPage;
        q.market = param(req, "market");
        q.q = param(req, "q");
        sendValidated(req, res, hub_.catalogue.pageJson(q), hub_.catalogue.lastModified());
    }

    void tape(const Request &req, Response &res, qint64 id)
    {
        const auto t = hub_.catalogue.tape(id);
        if (!t)
            return sendError(res, 404, QStringLiteral("No tape with that number."));
        sendValidated(req, res, hub_.catalogue.tapeJson(*t), hub_.catalogue.lastModified());
    }

    void transcript(const Request &req, Response &res, qint64 id)
    {
        const auto t = hub_.catalogue.tape(id);
        if (!t)
            return sendError(res, 404, QStringLiteral("No tape with that number."));
        const auto text = transcriptOf(*t);
        // A tape without a transcript, or with only white space in it, still gets an ordinary
        // answer: status "none", empty text and 0 words. A 404 is kept for an unknown tape.
        const bool archived = text && !text->trimmed().isEmpty();
        sendValidated(req, res,
            compact(QJsonObject{
                {QStringLiteral("status"), archived ? QStringLiteral("archived") : QStringLiteral("none")},
                {QStringLiteral("text"), archived ? *text : QString()},
                {QStringLiteral("words"), archived ? wordsIn(*text) : 0}}));
    }

    void stream(Response &res, qint64 id, const QString &name)
    {
        const auto t = hub_.catalogue.tape(id);
        if (!t || !isMediaName(name))
            return sendError(res, 404, QStringLiteral("No such part of a stream."));
        QString error;
        // Three outcomes: a package; none and no error, which means it is not ready within the
        // wait and the player should try again (503); none with an error, which is final for this
        // request (500). The error's text is not passed on to the client.
        const auto package = hub_.packager.get(*t, packagingWait, &error);
        if (!package && error.isEmpty()) {
            res.set_header("Retry-After", "30");
            return sendError(res, 503,
                QStringLiteral("This recording is still being made ready to play; try again in a minute."));
        }
        if (!package)
            return sendError(res, 500, QStringLiteral("This recording could not be made ready to play."));
        if (!sendFile(res, package->dir + QLatin1Char('/') + name, false))
            sendError(res, 404, QStringLiteral("No such part of a stream."));
    }

    void live(Response &res, const QString &name)
    {
        const bool playlist = name.endsWith(QLatin1String(".m3u8"));
        if (!isMediaName(name))
            return sendError(res, 404, QStringLiteral("No such segment."));
        // Only the playlist is refused off the air. A segment still in the folder is answered, so
        // a player can finish what its last playlist listed.
        if (playlist && !hub_.live.onAir(nowSeconds()))
            return sendError(res, 404, QStringLiteral("Off the air."));
        const auto path = hub_.live.file(name);
        if (!path || !sendFile(res, *path, playlist))
            sendError(res, 404, QStringLiteral("No such segment."));
    }

    LibraryContext &hub_;
    std::vector<std::pair<std::regex, Handler>> routes_;
};

} // namespace

void registerLibraryRoutes(httplib::Server &server, LibraryContext &hub)
{
    auto api = std::make_shared<LibraryApi>(hub);
    // The lambda's copy of the shared pointer keeps the route table alive as long as the server
    // keeps the handler. One pattern takes every GET, so unknown paths reach serve as well.
    server.Get(".*", [api](const Request &req, Response &res) { api->serve(req, res); });
    server.set_error_handler([](const Request &, Response &res) {
        // Errors the handlers sent have a body and are left alone; this fills in those the server
        // raises itself with an empty one.
        if (res.body.empty() && res.status >= 400)
            sendError(res, res.status, QStringLiteral("The hub could not answer that request."));
    });
}
