// The hub client. Every request is started and finished on one worker thread that owns the
// QNetworkAccessManager, so requests overlap while the client's own state is touched by one
// thread only. Results travel back through a queued signal to the caller's context object,
// which Qt drops safely if the context is gone. Failed fetches are logged in "quillbay.hub".
#include "hub/hubapi.h"
#include "common/textutil.h"
#include "hub/hubcontact.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <malloc.h>
#include <mutex>
#include <openssl/crypto.h>

QString HubError::message() const
{
    switch (kind) {
    case Kind::Http:
        return QCoreApplication::translate("HubError", "The hub answered %1.").arg(code);
    case Kind::Transport:
        // Our own transport texts are kept in English and shown in the viewer's language;
        // the network's own come translated from Qt.
        if (text == kTimedOut)
            return QCoreApplication::translate("HubError", "The request timed out.");
        if (text == kUnreadableBody)
            return QCoreApplication::translate("HubError", "The hub sent something this app couldn't read.");
        if (text == kTooLarge)
            return QCoreApplication::translate("HubError", "The hub sent more than this app can read.");
        return text;
    case Kind::BadURL:
        break;
    }
    return QCoreApplication::translate("HubError", "That address didn't resolve.");
}

namespace {

const QString kCanceled = QStringLiteral("Operation canceled");
constexpr qint64 kReadChunk = 256 * 1024; // what the network thread may buffer ahead of us

Q_LOGGING_CATEGORY(lcHub, "quillbay.hub", QtWarningMsg)

// One warning per failure with its message. The news screen polls every few seconds, so the same
// failure again on the same address is only a debug line until that address answers again.
// The address is logged without user info or query.
void logOutcome(const std::optional<QUrl> &url, const std::optional<QString> &failure)
{
    static QMutex lock;
    static QHash<QString, QString> failing;
    const QString where = url ? url->toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                              : QStringLiteral("an address that didn't resolve");
    if (failure)
        hubcontact::noteFailure(where, *failure);
    else
        hubcontact::noteAnswer();
    QMutexLocker locked(&lock);
    if (!failure) {
        if (failing.remove(where))
            qCInfo(lcHub, "%s answers again", qPrintable(where));
        return;
    }
    if (failing.value(where) == *failure) {
        qCDebug(lcHub, "%s failed again: %s", qPrintable(where), qPrintable(*failure));
        return;
    }
    failing.insert(where, *failure);
    qCWarning(lcHub, "%s failed: %s", qPrintable(where), qPrintable(*failure));
}

// What came back from one request, before it is read as a record.
struct Outcome {
    bool badURL = false; // nothing was sent
    QString error; // transport failure text; empty when there was an answer
    std::optional<int> status; // HTTP status, when the answer was an HTTP response
    QByteArray body;
    bool fromCache = false; // body is the stored answer; error says why the hub's was missing
    std::optional<int> retryAfter; // seconds, capped; 429 and 503 only
};

// Retry-After as delta-seconds or an HTTP date, from now; nullopt when absent or unreadable.
std::optional<int> retryAfterSeconds(const QByteArray &value)
{
    const QByteArray v = value.trimmed();
    if (v.isEmpty())
        return std::nullopt;
    qint64 seconds = -1;
    bool number = false;
    const qint64 n = v.toLongLong(&number);
    if (number) {
        seconds = n;
    } else {
        const QDateTime at = QDateTime::fromString(QString::fromLatin1(v), Qt::RFC2822Date);
        if (!at.isValid())
            return std::nullopt;
        seconds = QDateTime::currentDateTimeUtc().secsTo(at);
    }
    return int(std::clamp<qint64>(seconds, 0, kRetryAfterCapSeconds));
}

} // namespace

// ---- per-call state ------------------------------------------------------------------------

class HubRelay : public QObject {
    Q_OBJECT
signals:
    void done();
};

struct Gate {
    QMutex lock;
    QObject *worker = nullptr; // null once the worker thread has stopped
};

struct HubCall::State {
    std::shared_ptr<Gate> gate;
    std::atomic<bool> cancelled{false};
    std::function<void()> abort; // worker thread only
    QMetaObject::Connection contextWatch;

    void requestAbort(const std::shared_ptr<State> &self)
    {
        cancelled = true;
        QMutexLocker lock(&gate->lock);
        if (gate->worker)
            QMetaObject::invokeMethod(
                gate->worker,
                [self] {
                    if (self->abort)
                        self->abort();
                },
                Qt::QueuedConnection);
    }
};

void HubCall::cancel() const
{
    if (s_)
        s_->requestAbort(s_);
}

// ---- the worker -----------------------------------------------------------------------------

namespace {

struct Job {
    std::shared_ptr<HubCall::State> state;
    QUrl url;
    bool probe = false;
    bool offlineCopy = false; // on a transport failure, answer with the stored body if any
    bool unconditional = false; // send no validators (after a 304 with nothing stored)
    qint64 limit = hublimits::kStatus; // the largest body read
    // Runs on the worker thread; true when the body was read, so that it may be stored.
    std::function<bool(const Outcome &)> finish;
};

class Worker : public QObject {
public:
    Worker(const HubSettings &settings, const HubOptions &options) : options_(options)
    {
        ssl_ = QSslConfiguration::defaultConfiguration();
        ssl_.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!settings.caFile.isEmpty()) {
            QFile f(settings.caFile);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray data = f.readAll();
                QList<QSslCertificate> certs = QSslCertificate::fromData(data, QSsl::Pem);
                if (certs.isEmpty())
                    certs = QSslCertificate::fromData(data, QSsl::Der);
                ssl_.addCaCertificates(certs);
            }
        }
        QString dir = options.cacheDir;
        if (dir.isEmpty())
            dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                + QStringLiteral("/quillbay/hub-http");
        cache_.setCacheDirectory(dir);

        // Where the platform can tell, a request that fails for want of a network waits for it.
        netinfo_ = QNetworkInformation::instance();
    }

    void start(Job job)
    {
        if (job.state->cancelled) {
            job.finish({false, kCanceled, std::nullopt, {}, false, {}});
            return;
        }
        QElapsedTimer clock;
        clock.start();
        send(std::make_shared<Job>(std::move(job)), clock);
    }

private:
    int timeoutFor(const Job &job) const
    {
        return job.probe ? options_.probeTimeoutMs : options_.requestTimeoutMs;
    }

    bool offline() const
    {
        return netinfo_ && netinfo_->reachability() == QNetworkInformation::Reachability::Disconnected;
    }

    void send(std::shared_ptr<Job> job, QElapsedTimer clock)
    {
        QNetworkRequest req(job->url);
        req.setSslConfiguration(ssl_);
        req.setTransferTimeout(timeoutFor(*job));
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        req.setMaximumRedirectsAllowed(hublimits::kRedirects);
        QNetworkCacheMetaData cached;
        if (!job->probe && !job->unconditional) {
            cached = cache_.metaData(job->url);
            if (cached.isValid()) {
                // Ask the hub whether the stored answer is still current.
                for (const auto &[name, value] : cached.rawHeaders()) {
                    if (name.compare("etag", Qt::CaseInsensitive) == 0)
                        req.setRawHeader("If-None-Match", value);
                    else if (name.compare("last-modified", Qt::CaseInsensitive) == 0)
                        req.setRawHeader("If-Modified-Since", value);
                }
            }
        }
        QNetworkReply *reply = nam_.get(req);
        job->state->abort = [reply] { reply->abort(); };
        // The body is taken out of the reply as it arrives, a little at a time, so that the
        // network thread can never run ahead of the limit; past it the request is given up.
        reply->setReadBufferSize(kReadChunk);
        auto body = std::make_shared<QByteArray>();
        auto tooLarge = std::make_shared<bool>(false);
        auto overLimit = [reply, tooLarge, limit = job->limit](qint64 size) {
            if (size > limit && !*tooLarge) {
                *tooLarge = true;
                reply->abort();
            }
        };
        connect(reply, &QNetworkReply::metaDataChanged, this, [reply, overLimit] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid())
                overLimit(length.toLongLong());
        });
        connect(reply, &QNetworkReply::readyRead, this, [reply, body, tooLarge, overLimit] {
            if (*tooLarge)
                return;
            body->append(reply->readAll());
            overLimit(body->size());
        });
        connect(reply, &QNetworkReply::finished, this, [this, job, reply, clock, cached, body, tooLarge] {
            job->state->abort = nullptr;
            reply->deleteLater();
            const QNetworkReply::NetworkError err = reply->error();
            const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);

            if (job->state->cancelled) {
                job->finish({false, kCanceled, std::nullopt, {}, false, {}});
                return;
            }
            if (*tooLarge) {
                *body = QByteArray();
                job->finish({false, kTooLarge, std::nullopt, {}, false, {}});
                // What the refused body took is handed back to the system, not kept for later.
                QTimer::singleShot(0, this, [] { malloc_trim(0); });
                return;
            }
            body->append(reply->readAll());
            if (!code.isValid() && waitsForNetwork(err) && offline() && clock.elapsed() < timeoutFor(*job)) {
                waitForNetwork(job, clock);
                return;
            }
            Outcome out;
            if (code.isValid()) {
                out.status = code.toInt();
                if (*out.status == 429 || *out.status == 503)
                    out.retryAfter = retryAfterSeconds(reply->rawHeader("Retry-After"));
                if (*out.status >= 200 && *out.status <= 299 && err != QNetworkReply::NoError)
                    out.error = describe(reply);
                else if (*out.status == 304 && !job->probe) {
                    std::unique_ptr<QIODevice> data{cached.isValid() ? cache_.data(job->url) : nullptr};
                    if (data) {
                        out.status = 200;
                        out.body = data->readAll();
                    } else if (!job->unconditional) {
                        // Nothing stored to confirm (evicted, cleared, never kept): ask once
                        // more without validators.
                        cache_.remove(job->url);
                        job->unconditional = true;
                        send(job, clock);
                        return;
                    }
                } else if (*out.status >= 200 && *out.status <= 299) {
                    out.body = std::move(*body);
                    // Stored only once read: an unreadable answer must not replace a good one,
                    // nor be confirmed by a 304 later.
                    if (job->finish(out) && !job->probe)
                        store(reply, out.body);
                    return;
                }
            } else if (err != QNetworkReply::NoError) {
                out.error = describe(reply);
                if (job->offlineCopy && err != QNetworkReply::OperationCanceledError) {
                    if (std::unique_ptr<QIODevice> data{cache_.data(job->url)}) {
                        out.body = data->readAll();
                        out.fromCache = true;
                    }
                }
            } else {
                out.body = std::move(*body);
            }
            job->finish(out);
        });
    }

    static bool waitsForNetwork(QNetworkReply::NetworkError e)
    {
        switch (e) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            return true;
        default:
            return false;
        }
    }

    void waitForNetwork(std::shared_ptr<Job> job, QElapsedTimer clock)
    {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        auto conn = std::make_shared<QMetaObject::Connection>();
        auto settled = std::make_shared<bool>(false);
        auto settle = [this, job, clock, timer, conn, settled](bool online) {
            if (*settled)
                return;
            *settled = true;
            QObject::disconnect(*conn);
            timer->deleteLater();
            job->state->abort = nullptr;
            if (job->state->cancelled)
                job->finish({false, kCanceled, std::nullopt, {}, false, {}});
            else if (online)
                send(job, clock);
            else
                job->finish({false, kTimedOut, std::nullopt, {}, false, {}});
        };
        *conn = connect(netinfo_, &QNetworkInformation::reachabilityChanged, this,
            [settle](QNetworkInformation::Reachability r) {
                if (r != QNetworkInformation::Reachability::Disconnected)
                    settle(true);
            });
        connect(timer, &QTimer::timeout, this, [settle] { settle(false); });
        job->state->abort = [settle] { settle(false); };
        timer->start(std::max<qint64>(0, timeoutFor(*job) - clock.elapsed()));
    }

    static QString describe(QNetworkReply *reply)
    {
        switch (reply->error()) {
        case QNetworkReply::OperationCanceledError: // the transfer timeout aborts this way
        case QNetworkReply::TimeoutError:
            return kTimedOut;
        default:
            return reply->errorString();
        }
    }

    // Keep answers the hub can later confirm (they carry a validator).
    void store(QNetworkReply *reply, const QByteArray &body)
    {
        bool validator = false;
        QNetworkCacheMetaData::RawHeaderList headers;
        for (const auto &[name, value] : reply->rawHeaderPairs()) {
            if (name.compare("cache-control", Qt::CaseInsensitive) == 0 && value.contains("no-store"))
                return;
            if (name.compare("etag", Qt::CaseInsensitive) == 0
                || name.compare("last-modified", Qt::CaseInsensitive) == 0) {
                validator = true;
                headers.append({name, value});
            }
        }
        const QUrl url = reply->request().url();
        if (!validator) {
            cache_.remove(url);
            return;
        }
        QNetworkCacheMetaData meta;
        meta.setUrl(url);
        meta.setRawHeaders(headers);
        meta.setSaveToDisk(true);
        if (QIODevice *dev = cache_.prepare(meta)) {
            dev->write(body);
            cache_.insert(dev);
        }
    }

    HubOptions options_;
    QSslConfiguration ssl_;
    QNetworkDiskCache cache_;
    QPointer<QNetworkInformation> netinfo_;
    QNetworkAccessManager nam_; // last, so its replies go before anything they use
};

class WorkerThread : public QThread {
public:
    WorkerThread(HubSettings settings, HubOptions options, std::shared_ptr<Gate> gate)
        : settings_(std::move(settings)), options_(std::move(options)), gate_(std::move(gate))
    {
    }

    void stop()
    {
        quit();
        wait();
    }

protected:
    void run() override
    {
        {
            Worker worker(settings_, options_);
            {
                QMutexLocker lock(&gate_->lock);
                gate_->worker = &worker;
            }
            ready_.release();
            exec();
            QMutexLocker lock(&gate_->lock);
            gate_->worker = nullptr;
        }
        // QThread::wait() returns before this thread has run its thread-local destructors, and
        // the process may be in exit() by then: OpenSSL's per-thread state, freed there at the
        // same time by OPENSSL_cleanup(), was now and then freed twice (an abort after a clean
        // run). Released here, while the stopping side still waits.
        OPENSSL_thread_stop();
    }

public:
    void startAndWait()
    {
        start();
        ready_.acquire();
    }

private:
    HubSettings settings_;
    HubOptions options_;
    std::shared_ptr<Gate> gate_;
    QSemaphore ready_;
};

} // namespace

// ---- HubAPI ---------------------------------------------------------------------------------

struct HubAPI::Impl {
    QUrl base;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::unique_ptr<WorkerThread> thread;

    template <class T>
    HubCall run(QObject *context, std::optional<QUrl> url, bool probe, std::function<T(const Outcome &)> read,
        std::function<void(T)> done, qint64 limit, bool offlineCopy = false,
        std::function<bool(const T &)> readable = {})
    {
        auto state = std::make_shared<HubCall::State>();
        state->gate = gate;
        auto result = std::make_shared<std::optional<T>>();

        std::function<void()> deliver;
        HubRelay *relay = nullptr;
        if (context) {
            relay = new HubRelay;
            QObject::connect(
                relay, &HubRelay::done, context,
                [result, done] {
                    if (*result)
                        done(std::move(**result));
                },
                Qt::QueuedConnection);
            // The context going away aborts the request; its queued result is dropped by Qt.
            std::weak_ptr<HubCall::State> weak = state;
            state->contextWatch = QObject::connect(context, &QObject::destroyed, [weak] {
                if (auto s = weak.lock())
                    s->requestAbort(s);
            });
        }

        Job job;
        job.state = state;
        job.probe = probe;
        job.offlineCopy = offlineCopy;
        job.limit = limit;
        job.url = url.value_or(QUrl());
        job.finish = [state, result, read, readable, done, relay](const Outcome &out) {
            QObject::disconnect(state->contextWatch);
            *result = read(out);
            const bool keep = readable && readable(**result); // before done() takes the result
            if (relay) {
                emit relay->done();
                delete relay;
            } else {
                done(std::move(**result));
            }
            return keep;
        };

        QMutexLocker lock(&gate->lock);
        if (relay && gate->worker)
            relay->moveToThread(gate->worker->thread());
        if (gate->worker) {
            Worker *w = static_cast<Worker *>(gate->worker);
            const bool resolvable = url.has_value();
            QMetaObject::invokeMethod(
                w,
                [w, job = std::move(job), resolvable]() mutable {
                    if (resolvable)
                        w->start(std::move(job));
                    else
                        job.finish(Outcome{true, {}, std::nullopt, {}, false, {}});
                },
                Qt::QueuedConnection);
        }
        return HubCall(state);
    }

    template <class T>
    HubCall fetch(QObject *context, std::optional<QUrl> url, std::optional<T> (*reader)(const QByteArray &),
        Done<T> done, qint64 limit, bool offlineCopy = false)
    {
        auto judge = [reader](const Outcome &o) -> HubResult<T> {
            if (o.badURL)
                return HubError::badURL();
            if (o.fromCache) {
                if (std::optional<T> v = reader(o.body))
                    return HubResult<T>(std::move(*v), HubError::transport(o.error));
            }
            if (!o.error.isEmpty())
                return HubError::transport(o.error);
            if (o.status && (*o.status < 200 || *o.status > 299)) {
                HubError e = HubError::http(*o.status);
                e.retryAfter = o.retryAfter;
                return e;
            }
            std::optional<T> v = reader(o.body);
            if (!v)
                return HubError::transport(kUnreadableBody);
            return std::move(*v);
        };
        std::function<HubResult<T>(const Outcome &)> read = [judge, url](const Outcome &o) {
            HubResult<T> r = judge(o);
            // A cancelled request is the caller's choice, not a failure; a cached answer shown
            // because the hub did not answer is one.
            const std::optional<HubError> failure = !r.ok() ? std::optional(r.error()) : r.unreachable();
            if (o.error != kCanceled)
                logOutcome(url, failure ? std::optional<QString>(failure->message()) : std::nullopt);
            return r;
        };
        std::function<bool(const HubResult<T> &)> readable
            = [](const HubResult<T> &r) { return r.ok() && !r.unreachable(); };
        return run<HubResult<T>>(context, url, false, read, done, limit, offlineCopy, readable);
    }
};

HubAPI::HubAPI(const HubSettings &settings, const HubOptions &options) : d(std::make_unique<Impl>())
{
    d->base = settings.baseURL;
    // The reachability monitor lives on the application's thread; the worker only listens.
    static std::once_flag netinfoOnce;
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        std::call_once(netinfoOnce, [] { QNetworkInformation::loadDefaultBackend(); });
    d->thread = std::make_unique<WorkerThread>(settings, options, d->gate);
    d->thread->startAndWait();
}

HubAPI::~HubAPI()
{
    if (d->thread)
        d->thread->stop();
}

HubAPI &HubAPI::shared()
{
    static HubAPI *instance = [] {
        HubSettings s = Settings::current().hub;
        s.baseURL = baseURL();
        auto *api = new HubAPI(s);
        // Stop the worker while Qt is still alive; the object itself lives to the end.
        qAddPostRoutine([] { HubAPI::shared().d->thread->stop(); });
        return api;
    }();
    return *instance;
}

QUrl HubAPI::baseURL()
{
    static const QUrl base = Settings::current().hub.baseURL;
    return base;
}

QUrl HubAPI::base() const
{
    return d->base;
}

std::optional<QUrl> HubAPI::resolve(const QString &path)
{
    return resolve(baseURL(), path);
}

std::optional<QUrl> HubAPI::resolve(const QUrl &base, const QString &path)
{
    QUrl out;
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))) {
        out = QUrl(path, QUrl::StrictMode);
        if (!out.isValid() || out.isRelative())
            return std::nullopt;
    } else {
        if (!base.isValid() || base.isRelative())
            return std::nullopt;
        const QUrl ref(path, QUrl::StrictMode);
        if (!ref.isValid())
            return std::nullopt;
        out = base.resolved(ref);
    }
    // Only web addresses: a hub text must not point the client or the player at local files.
    const QString scheme = out.scheme();
    if (!out.isValid() || out.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return out;
}

std::optional<QString> HubAPI::tapesReference(
    const std::optional<QString> &market, const std::optional<QString> &query, qint64 page, qint64 perPage)
{
    auto enc = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    QString ref = QStringLiteral("/api/tv/tapes?page=") + QString::number(page) + QStringLiteral("&per_page=")
        + QString::number(perPage);
    if (market && !market->isEmpty())
        ref += QStringLiteral("&market=") + enc(*market);
    if (query && !textutil::blankOnly(*query))
        ref += QStringLiteral("&q=") + enc(*query);
    return ref;
}

HubCall HubAPI::fetchStatus(QObject *context, Done<TVStatus> done)
{
    return d->fetch<TVStatus>(context, resolve(d->base, QStringLiteral("/api/tv/status")),
        &hubread::statusBody, std::move(done), hublimits::kStatus);
}

HubCall HubAPI::fetchTapes(QObject *context, std::optional<QString> market, std::optional<QString> query,
    qint64 page, qint64 perPage, Done<TapePage> done)
{
    std::optional<QUrl> url;
    if (auto ref = tapesReference(market, query, page, perPage))
        url = resolve(d->base, *ref);
    return d->fetch<TapePage>(context, url, &hubread::pageBody, std::move(done), hublimits::kPage, true);
}

HubCall HubAPI::fetchTape(QObject *context, qint64 id, Done<Tape> done)
{
    return d->fetch<Tape>(context, resolve(d->base, QStringLiteral("/api/tv/tape/") + QString::number(id)),
        &hubread::tapeBody, std::move(done), hublimits::kTape);
}

HubCall HubAPI::fetchTranscript(QObject *context, qint64 id, Done<TranscriptResult> done)
{
    return d->fetch<TranscriptResult>(context,
        resolve(
            d->base, QStringLiteral("/api/meetings/") + QString::number(id) + QStringLiteral("/transcript")),
        &hubread::transcriptBody, std::move(done), hublimits::kTranscript);
}

HubCall HubAPI::probe(QObject *context, const QString &path, std::function<void(bool)> done)
{
    std::function<bool(const Outcome &)> read
        = [](const Outcome &o) { return o.error.isEmpty() && o.status && *o.status == 200; };
    return d->run<bool>(context, resolve(d->base, path), true, read, std::move(done), hublimits::kProbe);
}

#include "hubapi.moc"
