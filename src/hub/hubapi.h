#pragma once
// The one client of the hub. Requests run on HubAPI's own worker thread with its own
// QNetworkAccessManager; results come back to the caller's thread through its context object.
#include "hub/records.h"
#include "hub/settings.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

struct HubError {
    enum class Kind { Http, Transport, BadURL };
    Kind kind = Kind::Transport;
    qint64 code = 0; // Http
    QString text; // Transport
    // A 429 or 503's Retry-After, in seconds from when it came, capped at kRetryAfterCapSeconds.
    std::optional<int> retryAfter;

    static HubError http(qint64 code) { return {Kind::Http, code, {}, {}}; }
    static HubError transport(QString t) { return {Kind::Transport, 0, std::move(t), {}}; }
    static HubError badURL() { return {Kind::BadURL, 0, {}, {}}; }

    // "The hub answered 500." / the transport text / "That address didn't resolve."
    QString message() const;
    // What a background poll should wait at least before asking again; 0 when the hub said nothing.
    int retryAfterMs() const { return retryAfter ? *retryAfter * 1000 : 0; }
    bool operator==(const HubError &) const = default;
};

inline const QString kUnreadableBody = QStringLiteral("The hub sent something this app couldn't read.");
inline const QString kTimedOut = QStringLiteral("The request timed out.");
inline const QString kTooLarge = QStringLiteral("The hub sent more than this app can read.");

// The most a busy hub may hold off a background poll; a longer Retry-After is taken as this.
inline constexpr int kRetryAfterCapSeconds = 300;

// The largest body read for each kind of request (past it the request is aborted while it
// reads, the memory let go), far beyond any real answer; and the redirects followed, never
// from https to plain http.
namespace hublimits {
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kStatus = 8 * kMiB;
constexpr qint64 kPage = 16 * kMiB;
constexpr qint64 kTape = 4 * kMiB;
constexpr qint64 kTranscript = 64 * kMiB;
constexpr qint64 kProbe = 1 * kMiB;
constexpr int kRedirects = 5;
} // namespace hublimits

template <class T> class HubResult {
public:
    HubResult(T v) : v_(std::move(v)) { }
    HubResult(HubError e) : v_(std::move(e)) { }
    // The last answer the hub gave, read from the cache because this request failed with `why`.
    HubResult(T v, HubError why) : v_(std::move(v)), unreachable_(std::move(why)) { }
    bool ok() const { return v_.index() == 0; }
    const T &value() const { return std::get<0>(v_); }
    const HubError &error() const { return std::get<1>(v_); }
    // Set when value() is the cached answer of a request the hub did not answer.
    const std::optional<HubError> &unreachable() const { return unreachable_; }

private:
    std::variant<T, HubError> v_;
    std::optional<HubError> unreachable_;
};

// Handle of one request in flight. cancel() aborts it: a fetch then completes with a
// transport error, a probe with false. Copies share the request.
class HubCall {
public:
    HubCall() = default;
    void cancel() const;
    struct State;
    explicit HubCall(std::shared_ptr<State> s) : s_(std::move(s)) { }

private:
    std::shared_ptr<State> s_;
};

// Session timings and cache place; the defaults are the product's, tests shorten them.
struct HubOptions {
    int requestTimeoutMs = 20000; // inactivity limit of a request, and of waiting for the network
    int probeTimeoutMs = 8000;
    QString cacheDir; // empty: $XDG_CACHE_HOME/quillbay/hub-http
};

// No Q_OBJECT: it has no signals or properties, and staying out of the core library's shared
// moc unit keeps programs that link only the hub code free of everything else.
class HubAPI : public QObject {
public:
    // The shared client, made on first use from Settings::current() (thread-safe).
    static HubAPI &shared();

    // A client of its own (tests and tools); shared() is the one the application uses.
    explicit HubAPI(const HubSettings &settings, const HubOptions &options = {});
    ~HubAPI() override;

    // Turns a hub path or an absolute http(s) address into an absolute URL. Any thread.
    // The result is always http or https; anything else gives none.
    static std::optional<QUrl> resolve(const QString &path);
    static std::optional<QUrl> resolve(const QUrl &base, const QString &path);
    static QUrl baseURL();
    QUrl base() const;

    template <class T> using Done = std::function<void(HubResult<T>)>;

    // fetchTapes alone falls back to the cached page when the hub can't be reached (see
    // HubResult::unreachable); the others report the failure.
    // Each callback runs on `context`'s thread; if `context` is destroyed first the request
    // is cancelled and the callback never runs. Callbacks never run inside the call itself.
    // A null context runs the callback on the client's worker thread.
    HubCall fetchStatus(QObject *context, Done<TVStatus> done);
    HubCall fetchTapes(QObject *context, std::optional<QString> market, std::optional<QString> query,
        qint64 page, qint64 perPage, Done<TapePage> done);
    HubCall fetchTape(QObject *context, qint64 id, Done<Tape> done);
    HubCall fetchTranscript(QObject *context, qint64 id, Done<TranscriptResult> done);
    HubCall probe(QObject *context, const QString &path, std::function<void(bool)> done);

    // The reference text fetchTapes requests ("/api/tv/tapes?page=1&per_page=200..."),
    // or none when it can't be formed.
    static std::optional<QString> tapesReference(const std::optional<QString> &market,
        const std::optional<QString> &query, qint64 page, qint64 perPage);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
