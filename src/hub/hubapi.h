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
    qint64 code = 0;   // Http
    QString text;      // Transport

    static HubError http(qint64 code) { return {Kind::Http, code, {}}; }
    static HubError transport(QString t) { return {Kind::Transport, 0, std::move(t)}; }
    static HubError badURL() { return {Kind::BadURL, 0, {}}; }

    // "The hub answered 500." / the transport text / "That address didn't resolve."
    QString message() const;
    bool operator==(const HubError &) const = default;
};

inline const QString kUnreadableBody = QStringLiteral("The hub sent something this app couldn't read.");
inline const QString kTimedOut = QStringLiteral("The request timed out.");

template <class T>
class HubResult {
public:
    HubResult(T v) : v_(std::move(v)) {}
    HubResult(HubError e) : v_(std::move(e)) {}
    // The last answer the hub gave, read from the cache because this request failed with `why`.
    HubResult(T v, HubError why) : v_(std::move(v)), unreachable_(std::move(why)) {}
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
    explicit HubCall(std::shared_ptr<State> s) : s_(std::move(s)) {}
private:
    std::shared_ptr<State> s_;
};

// Session timings and cache place; the defaults are the product's, tests shorten them.
struct HubOptions {
    int requestTimeoutMs = 20000;   // inactivity limit of a request, and of waiting for the network
    int probeTimeoutMs = 8000;
    QString cacheDir;               // empty: $XDG_CACHE_HOME/quillbay/hub-http
};

// No Q_OBJECT: it has no signals or properties, and staying out of the core library's shared
// moc unit keeps programs that link only the hub code free of everything else.
class HubAPI : public QObject {
public:
    // The shared client, made on first use from HubSettings::current() (thread-safe).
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
                                                 const std::optional<QString> &query, qint64 page,
                                                 qint64 perPage);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
