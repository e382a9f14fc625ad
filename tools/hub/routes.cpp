/*
 * Answers the hub's HTTP requests: a catch-all GET handler for pages and streams, and POST
 * controls that change how the hub behaves. A GET under /demo goes to the control side; any other
 * first checks for a fault set on its path, and without one the first matching pattern answers.
 * Both sides share one HubContext, so what a POST changes in the tower, the faults or the
 * catalogue shows in later GETs. The logger counts GETs outside /demo, and the error handler gives
 * a body to failures that have none.
 */
#include "routes.h"

#include "answers.h"
#include "captions.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <chrono>
#include <functional>
#include <httplib.h>
#include <regex>
#include <thread>

using httplib::DataSink;
using httplib::Request;
using httplib::Response;
using namespace answers;

namespace {

// Seconds since the epoch with their fraction, for the live playlists; the on-air checks use whole
// seconds from nowSeconds.
double nowPrecise()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The catalogue never changes while the hub runs: its answers were last modified at start.
const int64_t startedAt = nowSeconds();

// Reads the whole file into memory. When it can't be opened the response is left untouched, so the
// caller can still send its own error.
bool sendFile(Response &res, const QString &path, const char *type)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    res.status = 200;
    res.set_content(data.constData(), size_t(data.size()), type);
    return true;
}

bool isLoopback(const std::string &addr)
{
    return addr.rfind("127.", 0) == 0 || addr == "::1" || addr.rfind("::ffff:127.", 0) == 0;
}

// Serves the public GETs: a table of path patterns with their handlers, and the spoiling of
// answers while a fault is set.
class Api {
public:
    // Patterns must match the whole path and are tried in the order added. Numbers are held to 18
    // digits, so the largest, 999999999999999999, still fits in 64 bits and std::stoll can't throw
    // for range.
    explicit Api(HubContext &hub) : hub_(hub)
    {
        add(R"(/api/tv/status)", [this](auto &req, auto &res, auto &) { status(req, res); });
        add(R"(/api/tv/tapes)", [this](auto &req, auto &res, auto &) { tapes(req, res); });
        add(R"(/api/tv/tape/(\d{1,18}))",
            [this](auto &req, auto &res, auto &m) { tape(req, res, std::stoll(m[1])); });
        add(R"(/api/meetings/(\d{1,18})/transcript)",
            [this](auto &req, auto &res, auto &m) { transcript(req, res, std::stoll(m[1])); });
        // The file name can't start with a dot or contain a slash, so a name such as .. matches no
        // route and can't lead out of the stream's directory.
        add(R"(/streams/(\d{1,18})/([A-Za-z0-9_][A-Za-z0-9_.-]{0,99}))",
            [this](auto &, auto &res, auto &m) { stream(res, std::stoll(m[1]), m[2]); });
        add(R"(/live/([A-Za-z0-9_-]{1,60})/index\.m3u8)",
            [this](auto &, auto &res, auto &m) { livePlaylist(res, m[1], "index"); });
        add(R"(/live/([A-Za-z0-9_-]{1,60})/seg-(\d{1,18})\.ts)",
            [this](auto &, auto &res, auto &m) { liveSegment(res, m[1], std::stoll(m[2])); });
        // Only picture and captions get through here, and index through the pattern above, so
        // livePlaylist sees just those three words.
        add(R"(/live/([A-Za-z0-9_-]{1,60})/(picture|captions)\.m3u8)",
            [this](auto &, auto &res, auto &m) { livePlaylist(res, m[1], m[2]); });
        add(R"(/live/([A-Za-z0-9_-]{1,60})/captions-(\d{1,18})\.vtt)",
            [this](auto &, auto &res, auto &m) { liveCaptions(res, m[1], std::stoll(m[2])); });
    }

    // Every GET: a fault switched on for the path spoils the answer, otherwise the route answers.
    void serve(const Request &req, Response &res)
    {
        std::optional<Fault> f = hub_.faults.take(req.path);
        if (!f) {
            route(req, res);
            return;
        }
        // A spoilt answer is made from the full one, never from a 304.
        Request full = req;
        full.headers.erase("If-None-Match");
        full.headers.erase("If-Modified-Since");
        // The delay comes before any kind of fault. A fault with a delay and nothing else falls
        // through to the real answer, only late.
        if (f->delayMs > 0 && !wait(f->delayMs))
            return sendError(res, 503, QStringLiteral("The hub is shutting down."));
        const std::string &kind = f->body;
        if (kind == "hang") {
            // 600,000 ms is ten minutes. The result is ignored because the answer is the same 503
            // whether the time ran out or a release came.
            wait(10 * 60 * 1000); // far past any client's patience, short of a leak
            return sendError(res, 503, QStringLiteral("Released by the control endpoint."));
        }
        if (kind.empty()) {
            if (!f->status)
                return route(full, res);
            return statusOnly(*f, full, res);
        }
        // These four kinds start from the real answer: the route fills the response, a status in
        // the fault replaces the route's own, and the body is then taken out and sent back
        // damaged.
        if (kind == "truncated" || kind == "cut" || kind == "trickle" || kind == "huge") {
            route(full, res);
            if (f->status)
                res.status = *f->status;
            std::string body = std::move(res.body);
            std::string type = res.get_header_value("Content-Type");
            res.body.clear();
            // A spoilt body must not be confirmed later by the full one's validators.
            res.headers.erase("ETag");
            res.headers.erase("Last-Modified");
            if (kind == "truncated")
                res.set_content(body.substr(0, body.size() / 2), type);
            else if (kind == "cut")
                cut(res, std::move(body), type);
            else if (kind == "trickle")
                trickle(res, std::move(body), type, *f);
            else
                huge(res, std::move(body), *f);
            return;
        }
        // The remaining kinds ignore the route and send a body of their own, with status 200
        // unless the fault names another. For nested, a depth of 3 gives {"items":[[[]]]}.
        res.status = f->status.value_or(200);
        if (kind == "malformed")
            res.set_content(R"({"news": {"tower_live": true,, "reelhaven": oops)", jsonType);
        else if (kind == "html")
            res.set_content(
                "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n<body><h1>Bad "
                "Gateway</h1><p>The proxy could not reach the hub. Please try again later.</p>"
                "<hr><address>harbor-proxy</address></body></html>\n",
                "text/html; charset=utf-8");
        else if (kind == "array")
            res.set_content(R"([{"id":1,"title":"An array where an object belongs"}])", jsonType);
        else if (kind == "nested")
            res.set_content(
                "{\"items\":" + std::string(size_t(f->depth), '[') + std::string(size_t(f->depth), ']') + "}",
                jsonType);
        else if (kind == "empty")
            res.set_content("", jsonType);
        else if (kind == "wrongtypes")
            res.set_content(
                R"({"news":"on air","reelhaven":{"tapes":"many","markets":[null,7]},"total":"ten","page":null,)"
                R"("per_page":{},"items":[{"id":"7","title":42},null],"id":"abc","title":{"b":1},)"
                R"("meeting_date":false,"market":"quillbay","body":[],"stream_url":9,"documents":{},)"
                R"("status":7,"text":["a"],"words":"many"})",
                jsonType);
        else if (kind == "custom")
            res.set_content(f->custom, f->contentType.empty() ? std::string(jsonType) : f->contentType);
    }

private:
    using Handler = std::function<void(const Request &, Response &, const std::smatch &)>;

    // Each pattern is compiled once here, not for every request.
    void add(const char *pattern, Handler h) { routes_.emplace_back(std::regex(pattern), std::move(h)); }

    // The first match answers and the search ends. The match results point into req.path, so the
    // request must stay alive while the handler runs.
    void route(const Request &req, Response &res)
    {
        std::smatch m;
        for (auto &[re, h] : routes_)
            if (std::regex_match(req.path, m, re))
                return h(req, res, m);
        sendError(res, 404, QStringLiteral("No such page on this hub."));
    }

    // Sleeps up to ms; false when cut short by a release or by the hub stopping.
    bool wait(int64_t ms)
    {
        // The generation is noted at the start, so only a change that comes during this wait ends
        // it early.
        const uint64_t gen = hub_.faults.generation();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            if (hub_.stopping || hub_.faults.generation() != gen)
                return false;
            // Sleeps in steps of at most 20 ms, so a release or a shutdown is noticed soon. A wait
            // of 50 ms takes two full steps and a shorter last one.
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                std::chrono::milliseconds(20), end - std::chrono::steady_clock::now()));
        }
        return true;
    }

    // The fault must have a status; serve checks that before calling.
    void statusOnly(const Fault &f, const Request &req, Response &res)
    {
        res.status = *f.status;
        // HTTP allows no body with 204 or 304, so these end with the status alone.
        if (*f.status == 204 || *f.status == 304)
            return;
        if (*f.status >= 300 && *f.status < 400) {
            // Back to the same address: a redirect loop.
            res.set_header("Location", req.target.empty() ? req.path : req.target);
            return;
        }
        // Every other code, 2xx included, gets sendError's body.
        sendError(res, *f.status, QStringLiteral("Fault switched on: status %1.").arg(*f.status));
    }

    // Promises the whole body, sends half, then drops the connection.
    void cut(Response &res, std::string body, const std::string &type)
    {
        // The provider runs after this method has returned, so it shares ownership of the body
        // instead of pointing to a local.
        auto data = std::make_shared<std::string>(std::move(body));
        res.set_content_provider(data->size(), type, [data](size_t offset, size_t, DataSink &sink) {
            const size_t half = data->size() / 2;
            // With 1000 bytes the header promises 1000, the first call writes 500, and the next
            // one, at offset 500, returns false, which makes the server give up the connection.
            if (offset >= half)
                return false;
            return sink.write(data->data() + offset, half - offset);
        });
    }

    // Sends the body in small pieces with a pause before each but the first: 40 bytes in chunks of
    // 16 go out as 16, 16 and 8 with two pauses. A release or a shutdown during a pause ends the
    // answer part way.
    void trickle(Response &res, std::string body, const std::string &type, const Fault &f)
    {
        auto data = std::make_shared<std::string>(std::move(body));
        // At least one byte, so that each call moves forward.
        const size_t chunk = size_t(std::max<int64_t>(f.chunk, 1));
        const int64_t pause = f.trickleMs;
        res.set_content_provider(
            data->size(), type, [this, data, chunk, pause](size_t offset, size_t, DataSink &sink) {
                if (offset > 0 && !wait(pause))
                    return false;
                return sink.write(data->data() + offset, std::min(chunk, data->size() - offset));
            });
    }

    // The real object with a giant string member in front.
    void huge(Response &res, std::string body, const Fault &f)
    {
        // The default of 50 makes 52,428,800 bytes of padding; values below 1 count as 1.
        const size_t padding = size_t(std::max<int64_t>(f.sizeMb, 1)) * 1024 * 1024;
        std::string head = "{\"padding\":\"";
        std::string tail;
        if (body.size() >= 2 && body.front() == '{') {
            // Tells {} from an object with members, since a comma after the padding would be
            // invalid before a closing brace. {"a":1} becomes {"padding":"xxx","a":1}, while {}
            // becomes {"padding":"xxx"}. A body that is no object is dropped and only the padding
            // is sent.
            const bool emptyObject = body.find_first_not_of(" \t\r\n", 1) == body.size() - 1;
            tail = emptyObject ? std::string("\"}") : "\"," + body.substr(1);
        } else {
            tail = "\"}";
        }
        auto parts = std::make_shared<std::pair<std::string, std::string>>(std::move(head), std::move(tail));
        // The length is announced up front, so it must equal what the three parts send. For {} and
        // 1 MB that is 12 + 1,048,576 + 2 = 1,048,590 bytes.
        const size_t total = parts->first.size() + padding + parts->second.size();
        res.set_content_provider(
            total, jsonType, [parts, padding](size_t offset, size_t length, DataSink &sink) {
                // One shared block of 64 KB is sent again and again, so even 2 GB of padding is
                // never held in memory.
                static const std::string filler(64 * 1024, 'x');
                const size_t headSize = parts->first.size();
                if (offset < headSize)
                    return sink.write(parts->first.data() + offset, headSize - offset);
                // The smallest of the three sizes keeps the last block from running past the
                // padding into the tail, or past what the server asked for.
                if (offset < headSize + padding)
                    return sink.write(
                        filler.data(), std::min({filler.size(), headSize + padding - offset, length}));
                // Past the head and the padding, what remains of the offset is the position in the
                // tail.
                const size_t at = offset - headSize - padding;
                return sink.write(parts->second.data() + at, parts->second.size() - at);
            });
    }

    void status(const Request &req, Response &res)
    {
        // Both parts are finished JSON and are joined as text. No modification time is passed,
        // unlike for the catalogue's answers, because the news depends on the current time.
        const QByteArray news = compact(hub_.tower.news(nowSeconds()));
        sendValidated(req, res, "{\"news\":" + news + ",\"reelhaven\":" + hub_.catalogue.summaryJson() + "}");
    }

    void tapes(const Request &req, Response &res)
    {
        // A missing parameter takes its default; an empty result means the value was no whole
        // number.
        const auto page = intParam(req, "page", 1);
        const auto perPage = intParam(req, "per_page", Catalogue::defaultPerPage);
        if (!page || !perPage)
            return sendError(res, 400, QStringLiteral("page and per_page must be whole numbers."));
        PageQuery q;
        // A page of 0 or below becomes 1 instead of an error. The upper bound keeps later
        // arithmetic on the page number small.
        q.page = std::clamp<int64_t>(*page, 1, 1'000'000'000);
        q.perPage = *perPage;
        q.market = param(req, "market");
        q.q = param(req, "q");
        sendValidated(req, res, hub_.catalogue.pageJson(q), startedAt);
    }

    void tape(const Request &req, Response &res, qint64 id)
    {
        const HubTape *t = hub_.catalogue.tape(id);
        if (!t)
            return sendError(res, 404, QStringLiteral("No tape with that number."));
        sendValidated(req, res, hub_.catalogue.tapeJson(*t), startedAt);
    }

    // Takes the tape's own number, although the path says meetings. Until the transcript is
    // archived the answer is still a 200, with the real status, an empty text and 0 words.
    void transcript(const Request &req, Response &res, qint64 id)
    {
        const HubTape *t = hub_.catalogue.tape(id);
        if (!t)
            return sendError(res, 404, QStringLiteral("No tape with that number."));
        const bool archived = t->transcriptStatus == QLatin1String("archived");
        sendValidated(req, res,
            compact(QJsonObject{{QStringLiteral("status"), t->transcriptStatus},
                {QStringLiteral("text"), archived ? t->transcriptText : QString()},
                {QStringLiteral("words"), archived ? t->transcriptWords : 0}}),
            startedAt);
    }

    // A 503 with Retry-After tells a player to come back in 30 seconds, where a 404 would say that
    // there is nothing to wait for.
    void mediaMissing(Response &res)
    {
        res.set_header("Retry-After", "30");
        sendError(res, 503, QStringLiteral("The demo media are still being made; try again in a minute."));
    }

    // The words of an archived transcript, when the tape has any.
    static bool hasCaptions(const HubTape &t)
    {
        return t.transcriptStatus == QLatin1String("archived") && t.transcriptWords > 0;
    }

    // Serves one file of a tape's stream. A tape without a stream gets its 404 before the media
    // are checked, so no client is told to retry for something that won't come.
    void stream(Response &res, qint64 id, const std::string &file)
    {
        const HubTape *t = hub_.catalogue.tape(id);
        if (!t || t->stream.isEmpty() || t->stream == QLatin1String("missing"))
            return sendError(res, 404, QStringLiteral("This tape has no stream."));
        if (!hub_.media.ready())
            return mediaMissing(res);
        // For a tape with captions the public names shift: index.m3u8 is a master playlist built
        // here, and picture.m3u8 stands for the index.m3u8 on disk. Without captions index.m3u8 is
        // the file itself.
        QString name = QString::fromStdString(file);
        // A tape with a transcript plays from a master playlist: its picture and its captions.
        if (hasCaptions(*t)) {
            if (name == QLatin1String("index.m3u8"))
                return sendPlaylist(res, captions::masterPlaylist("picture.m3u8", "captions.m3u8"));
            // Without a timing the two caption names are not answered here and go on to the file
            // lookup below.
            const auto timing = hub_.media.vodTiming(t->stream);
            if (name == QLatin1String("captions.m3u8") && timing)
                return sendPlaylist(res, captions::vodPlaylist(timing->seconds, "captions.vtt"));
            if (name == QLatin1String("captions.vtt") && timing) {
                const QByteArray vtt
                    = captions::transcriptVtt(t->transcriptText, timing->seconds, timing->start);
                res.set_content(vtt.constData(), size_t(vtt.size()), "text/vtt; charset=utf-8");
                return;
            }
            if (name == QLatin1String("picture.m3u8"))
                name = QStringLiteral("index.m3u8");
            else if (name == QLatin1String("index.m3u8"))
                name.clear();
        }
        // Whatever is not a playlist is sent as an MPEG transport stream segment. A name the media
        // store doesn't give a path for and a file that can't be opened both end in the same 404.
        const auto path = hub_.media.vodFile(t->stream, name);
        const char *type = name.endsWith(QStringLiteral(".m3u8")) ? playlistType : "video/mp2t";
        if (!path || !sendFile(res, *path, type))
            return sendError(res, 404, QStringLiteral("No such part of this stream."));
    }

    static void sendPlaylist(Response &res, const QByteArray &playlist)
    {
        res.set_content(playlist.constData(), size_t(playlist.size()), playlistType);
    }

    // The live news loop has captions: its index is a master playlist of the picture and
    // them. Other loops' index is the picture's playlist itself.
    static bool liveHasCaptions(const QString &name) { return name == QLatin1String("news"); }

    // Being off the air is checked before the media, so a dark channel gives 404 even while the
    // media are still being made.
    void livePlaylist(Response &res, const std::string &name, const std::string &which)
    {
        const QString n = QString::fromStdString(name);
        if (!hub_.tower.streamLive(n, nowSeconds()))
            return sendError(res, 404, QStringLiteral("Off the air."));
        if (!hub_.media.ready())
            return mediaMissing(res);
        const bool master = liveHasCaptions(n);
        // Stays empty for what a loop doesn't have. For news, index is the master, picture the
        // loop and captions its text; for another loop only index gives a playlist, and the other
        // two end in the 404 below.
        std::optional<QByteArray> playlist;
        if (which == "index" && master)
            playlist = hub_.media.livePlaylist(n, nowPrecise()).has_value()
                ? std::optional(captions::masterPlaylist("picture.m3u8", "captions.m3u8"))
                : std::nullopt;
        else if (which == "captions" && master)
            playlist = hub_.media.liveCaptionsPlaylist(n, nowPrecise());
        else if (which == "index" || (which == "picture" && master))
            playlist = hub_.media.livePlaylist(n, nowPrecise());
        if (!playlist)
            return sendError(res, 404, QStringLiteral("Off the air."));
        // The playlist moves on with the clock, so a client must ask again instead of reusing a
        // stored copy.
        res.set_header("Cache-Control", "no-cache");
        res.set_content(playlist->constData(), size_t(playlist->size()), playlistType);
    }

    void liveCaptions(Response &res, const std::string &name, qint64 seq)
    {
        const QString n = QString::fromStdString(name);
        if (!hub_.tower.streamLive(n, nowSeconds()))
            return sendError(res, 404, QStringLiteral("Off the air."));
        // A loop without captions gives nothing here and so gets the same 404 as an unknown
        // segment.
        const auto vtt
            = liveHasCaptions(n) ? hub_.media.liveCaptions(n, seq, captions::newsLines()) : std::nullopt;
        if (!vtt)
            return sendError(res, 404, QStringLiteral("No such segment."));
        res.set_content(vtt->constData(), size_t(vtt->size()), "text/vtt; charset=utf-8");
    }

    // A segment is refused once the channel goes dark, even if a playlist fetched earlier still
    // lists it.
    void liveSegment(Response &res, const std::string &name, qint64 seq)
    {
        const QString n = QString::fromStdString(name);
        if (!hub_.tower.streamLive(n, nowSeconds()))
            return sendError(res, 404, QStringLiteral("Off the air."));
        const auto data = hub_.media.liveSegment(n, seq);
        if (!data)
            return sendError(res, 404, QStringLiteral("No such segment."));
        res.set_content(data->constData(), size_t(data->size()), "video/mp2t");
    }

    HubContext &hub_;
    // Filled in the constructor and not changed afterwards, so the server's threads can read it
    // without a lock.
    std::vector<std::pair<std::regex, Handler>> routes_;
};

// A 1x1 transparent PNG: the image a markup title points at, counted so tests see if it was loaded.
const unsigned char beaconPng[]
    = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
        0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
        0x0d, 0x0a, 0x2d, 0xb4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Holds the /demo controls. Each successful change answers with the full state, so a caller sees
// its effect without a second request.
class Control {
public:
    explicit Control(HubContext &hub) : hub_(hub) { }

    void registerOn(httplib::Server &s)
    {
        post(s, "/demo/tower/live", [this](auto &, auto &res) {
            hub_.tower.forceLive();
            state(res);
        });
        post(s, "/demo/tower/dark", [this](auto &req, auto &res) {
            const auto secs = intParam(req, "seconds", -1);
            if (!secs)
                return sendError(res, 400, QStringLiteral("seconds must be a whole number."));
            // A missing or negative seconds passes no duration; seconds=30 passes 30.
            hub_.tower.forceDark(*secs >= 0 ? std::optional<int64_t>(*secs) : std::nullopt, nowSeconds());
            state(res);
        });
        post(s, "/demo/tower/schedule", [this](auto &req, auto &res) {
            const auto on = intParam(req, "on", Tower::defaultOnSeconds);
            const auto off = intParam(req, "off", Tower::defaultOffSeconds);
            if (!on || !off || *on < 0 || *off < 0)
                return sendError(
                    res, 400, QStringLiteral("on and off must be whole numbers of seconds, 0 or more."));
            // Any start other than dark, or none, counts as not starting dark.
            hub_.tower.setSchedule(*on, *off, req.get_param_value("start") == "dark", nowSeconds());
            state(res);
        });
        post(s, "/demo/tower/auto", [this](auto &, auto &res) {
            hub_.tower.followSchedule();
            state(res);
        });
        post(s, "/demo/channel", [this](auto &req, auto &res) {
            const QString name = param(req, "name");
            if (name.isEmpty())
                return sendError(res, 400, QStringLiteral("name is required (weather or harbor-cam)."));
            // Only live=0 switches the channel off; a missing value switches it on.
            hub_.tower.setChannelLive(name, req.get_param_value("live") != "0");
            state(res);
        });
        post(s, "/demo/news", [this](auto &req, auto &res) {
            // An empty body stands for an empty object. Text that doesn't parse leaves a null
            // document, which the object check refuses along with arrays.
            QJsonParseError err{};
            const QJsonDocument doc = req.body.empty()
                ? QJsonDocument(QJsonObject())
                : QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &err);
            if (!doc.isObject())
                return sendError(res, 400, QStringLiteral("The body must be a JSON object."));
            hub_.tower.setNewsOverrides(doc.object());
            state(res);
        });
        post(s, "/demo/fault", [this](auto &req, auto &res) { fault(req, res); });
        post(s, "/demo/fault/clear", [this](auto &req, auto &res) {
            // Without a path an empty optional is passed, the same call that reset makes.
            hub_.faults.clear(
                req.has_param("path") ? std::optional(req.get_param_value("path")) : std::nullopt);
            state(res);
        });
        post(s, "/demo/markup", [this](auto &req, auto &res) {
            // Without an id the newest tape of one fixed market is used. The lookup below also
            // covers a market that has no tape.
            const auto id = intParam(req, "id", hub_.catalogue.newestTapeId(QStringLiteral("quillbay-wa")));
            if (!id || !hub_.catalogue.tape(*id))
                return sendError(res, 404, QStringLiteral("No tape with that number."));
            // on=0 wins over a given title. An empty title, however it came about, is recorded as
            // no marked tape.
            QString title = req.has_param("title") ? param(req, "title") : markupTitle();
            if (req.get_param_value("on") == "0")
                title.clear();
            hub_.catalogue.setTitleOverride(*id, title);
            markupId_ = title.isEmpty() ? 0 : *id;
            state(res);
        });
        // Puts the tower, the faults, the catalogue's overrides and the counters back together, so
        // that one test leaves nothing behind for the next.
        post(s, "/demo/reset", [this](auto &, auto &res) {
            hub_.tower.reset(nowSeconds());
            hub_.faults.clear(std::nullopt);
            hub_.catalogue.clearOverrides();
            hub_.beaconHits = 0;
            hub_.requests = 0;
            hub_.failedRequests = 0;
            markupId_ = 0;
            state(res);
        });
    }

    // GET /demo and GET /demo/beacon.png (the markup title's image)
    void get(const Request &req, Response &res)
    {
        // Comes before the loopback check, so a load from any peer is answered and counted.
        if (req.path == "/demo/beacon.png") {
            ++hub_.beaconHits;
            res.set_content(reinterpret_cast<const char *>(beaconPng), sizeof beaconPng, "image/png");
            return;
        }
        if (!isLoopback(req.remote_addr))
            return sendError(res, 403, QStringLiteral("The control endpoint answers loopback peers only."));
        if (req.path == "/demo" || req.path == "/demo/")
            return state(res);
        sendError(res, 404, QStringLiteral("No such control."));
    }

private:
    using Handler = std::function<void(const Request &, Response &)>;

    // Every POST control is registered through here, which is what applies the loopback check to
    // all of them; one added directly on the server would go without it.
    void post(httplib::Server &s, const char *path, Handler h)
    {
        s.Post(path, [h = std::move(h)](const Request &req, Response &res) {
            if (!isLoopback(req.remote_addr))
                return sendError(
                    res, 403, QStringLiteral("The control endpoint answers loopback peers only."));
            h(req, res);
        });
    }

    // A title full of tags: a client that shows it as markup instead of plain text fetches the
    // image, and beacon_hits goes up. The base address fills both places marked %1.
    QString markupTitle() const
    {
        return QStringLiteral("<b>bold</b><img src=\"%1/demo/beacon.png\"> <i>Zoning</i> &amp; "
                              "<script>document.title='owned'</script> <a href=\"%1/demo\">link</a>")
            .arg(QString::fromStdString(hub_.baseUrl));
    }

    // Reads a fault from the parameters and checks all of it before storing, so a refused request
    // leaves the current faults as they were.
    void fault(const Request &req, Response &res)
    {
        Fault f;
        f.path = req.get_param_value("path");
        if (f.path.empty() || f.path[0] != '/')
            return sendError(res, 400, QStringLiteral("path is required and starts with /."));
        // GETs under /demo don't go through the fault check, so a fault set there would have no
        // effect.
        if (f.path.rfind("/demo", 0) == 0)
            return sendError(res, 400, QStringLiteral("The control endpoint itself cannot be spoilt."));
        f.body = req.get_param_value("body");
        if (!Faults::knownKind(f.body)) {
            QStringList known;
            // The list of kinds ends with a null pointer. The message leaves out its first entry.
            for (const char *const *k = Faults::kinds + 1; *k; ++k)
                known << QString::fromLatin1(*k);
            return sendError(
                res, 400, QStringLiteral("Unknown body kind; known: ") + known.join(QStringLiteral(", ")));
        }
        // -1 stands for a status not given, which leaves f.status empty. times also defaults to
        // -1, and 0 is refused below.
        const auto status = intParam(req, "status", -1);
        const auto delay = intParam(req, "delay_ms", 0);
        const auto times = intParam(req, "times", -1);
        const auto trickle = intParam(req, "trickle_ms", 200);
        const auto chunk = intParam(req, "chunk", 16);
        const auto depth = intParam(req, "depth", 100000);
        const auto size = intParam(req, "size_mb", 50);
        if (!status || !delay || !times || !trickle || !chunk || !depth || !size)
            return sendError(res, 400, QStringLiteral("Numbers must be whole numbers."));
        if (*status != -1 && (*status < 100 || *status > 599))
            return sendError(res, 400, QStringLiteral("status must be 100 to 599."));
        // The nested body is built in memory, and the largest depth, 10,000,000, makes about 20 MB
        // of brackets. The huge body is streamed, so up to 2048 MB is allowed.
        if (*depth < 1 || *depth > 10'000'000 || *size < 1 || *size > 2048 || *delay < 0 || *trickle < 0
            || *chunk < 1 || *times == 0)
            return sendError(res, 400, QStringLiteral("A number is out of range."));
        if (*status != -1)
            f.status = int(*status);
        // An empty kind is valid with a status or a delay; with neither the fault would change
        // nothing.
        if (f.body.empty() && !f.status && *delay == 0)
            return sendError(res, 400, QStringLiteral("Give a status, a delay_ms or a body kind."));
        f.delayMs = *delay;
        f.times = *times;
        f.trickleMs = *trickle;
        f.chunk = *chunk;
        f.depth = *depth;
        f.sizeMb = *size;
        // The request's own body becomes the answer for the custom kind; the other kinds don't use
        // it.
        f.custom = req.body;
        f.contentType = req.get_param_value("content_type");
        // f is moved away here; the answer below reads the faults back from the hub.
        hub_.faults.set(std::move(f));
        state(res);
    }

    // The same report serves GET /demo and every successful POST.
    void state(Response &res)
    {
        QJsonArray faults;
        for (const auto &[path, f] : hub_.faults.all()) {
            QJsonObject o{{QStringLiteral("path"), QString::fromStdString(path)},
                {QStringLiteral("body"), QString::fromStdString(f.body)},
                {QStringLiteral("delay_ms"), qint64(f.delayMs)}, {QStringLiteral("times"), qint64(f.times)}};
            if (f.status)
                o.insert(QStringLiteral("status"), *f.status);
            faults.append(o);
        }
        // One time is used for both the tower and the news, so the two can't disagree when a
        // change falls between two readings of the clock.
        const int64_t now = nowSeconds();
        sendJson(res, 200,
            compact(QJsonObject{{QStringLiteral("tower"), hub_.tower.state(now)},
                {QStringLiteral("news"), hub_.tower.news(now)}, {QStringLiteral("faults"), faults},
                {QStringLiteral("markup_tape"), qint64(markupId_)},
                {QStringLiteral("beacon_hits"), qint64(hub_.beaconHits)},
                {QStringLiteral("requests"), qint64(hub_.requests)},
                {QStringLiteral("failed_requests"), qint64(hub_.failedRequests)},
                {QStringLiteral("media_ready"), hub_.media.ready()},
                {QStringLiteral("media_dir"), hub_.media.dir()}}));
    }

    HubContext &hub_;
    // The number of the tape whose title is overridden with markup, 0 for none. Atomic because the
    // server handles requests on several threads.
    std::atomic<qint64> markupId_{0};
};

} // namespace

// The handlers keep a reference to hub, so it must outlive the server.
void registerRoutes(httplib::Server &server, HubContext &hub)
{
    // Shared ownership lets the GET handler keep both objects alive for as long as the server has
    // it. The POST handlers and the trickling bodies hold plain pointers to them and rely on that.
    auto api = std::make_shared<Api>(hub);
    auto control = std::make_shared<Control>(hub);
    control->registerOn(server);
    server.Get(".*", [api, control](const Request &req, Response &res) {
        // /demo and what lies below it go to the controls; a path such as /demography is an
        // ordinary one.
        if (req.path == "/demo" || req.path.rfind("/demo/", 0) == 0)
            control->get(req, res);
        else
            api->serve(req, res);
    });
    // Control requests and POSTs are left out, so the counts show what clients asked for. An
    // answer made to fail by a fault counts as failed like any other.
    server.set_logger([&hub](const Request &req, const Response &res) {
        if (req.method != "GET" || req.path == "/demo" || req.path.rfind("/demo/", 0) == 0)
            return;
        ++hub.requests;
        if (res.status >= 400)
            ++hub.failedRequests;
    });
    // Errors that a route has already worded keep their body. This fills in those the server
    // raises itself, such as a POST to an unknown path.
    server.set_error_handler([](const Request &, Response &res) {
        if (res.body.empty() && res.status >= 400)
            sendError(res, res.status, QStringLiteral("The hub could not answer that request."));
    });
}
