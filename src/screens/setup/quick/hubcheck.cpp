// One request at a time: a new check aborts the one before. Certificates are never waved
// through: an SSL error ends the check with what it says.
#include "hubcheck.h"

#include "hub/settings.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {

// True for the name localhost or a numeric loopback address. No name is looked up, so another name
// that leads to this machine counts as remote.
bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress a;
    return a.setAddress(host) && a.isLoopback();
}

// One connection can report several errors, so the list is searched by how much each tells the
// viewer, not by its order: first a wrong name, then expiry, then an unknown signer. If none of
// these is found, the first error's own text is used.
QString sslWords(const QList<QSslError> &errors, const QString &host)
{
    for (const QSslError &e : errors)
        if (e.error() == QSslError::HostNameMismatch)
            return HubCheck::tr("The hub's certificate is made out to another name, not %1.").arg(host);
    for (const QSslError &e : errors)
        if (e.error() == QSslError::CertificateExpired)
            return HubCheck::tr("The hub's certificate has expired.");
    for (const QSslError &e : errors)
        switch (e.error()) {
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
            return HubCheck::tr(
                "The hub's certificate isn't signed by anyone this box trusts. If the hub has "
                "its own CA, put its file in %1/.")
                .arg(HubSettings::caDropFolder());
        default:
            break;
        }
    return HubCheck::tr("The hub's certificate can't be trusted (%1).")
        .arg(errors.isEmpty() ? QString() : errors.first().errorString());
}

} // namespace

HubCheck::HubCheck(QObject *parent) : QObject(parent) { }

HubCheck::~HubCheck()
{
    if (reply_)
        reply_->abort();
}

std::optional<QUrl> HubCheck::normalise(const QString &text, QString *why)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        *why = tr("Type the hub's address first.");
        return std::nullopt;
    }
    // Without a scheme, a name followed by a port would be parsed with the name as the scheme, so
    // https is put in front before QUrl sees the text.
    if (!t.contains(QLatin1String("://")))
        t.prepend(QLatin1String("https://"));
    // Strict parsing makes stray characters an invalid address instead of quietly correcting them.
    QUrl url(t, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.isRelative()) {
        *why = tr("\"%1\" isn't an address a hub can have.").arg(text.trimmed());
        return std::nullopt;
    }
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
        *why = tr("A hub's address starts with https://.");
        return std::nullopt;
    }
    // Plain http is accepted for this machine only, where nothing crosses the network.
    if (url.scheme() == QLatin1String("http") && !isLoopback(url.host())) {
        *why = tr("That address uses plain http. A hub on the network must use https.");
        return std::nullopt;
    }
    if (!(url.path().isEmpty() || url.path() == QLatin1String("/")) || url.hasQuery() || url.hasFragment()) {
        *why = tr("Type the hub's address alone, without a path.");
        return std::nullopt;
    }
    // A lone trailing slash was let through above; dropping it gives the same base URL with or
    // without it.
    url.setPath(QString());
    return url;
}

void HubCheck::clear()
{
    // abort() emits finished at once, and the handler from check() then writes a message of its
    // own. The fields are therefore cleared after it.
    if (reply_)
        reply_->abort();
    ok_ = false;
    message_.clear();
    emit changed();
}

void HubCheck::check(const QString &text)
{
    if (reply_) {
        QNetworkReply *old = reply_;
        // Emptied before abort(), because the old reply's finished handler runs inside that call
        // and must see that it is no longer the current one. Otherwise it would report the aborted
        // check as a timeout.
        reply_ = nullptr;
        old->abort();
    }
    QString why;
    const auto url = normalise(text, &why);
    if (!url) {
        done(false, why);
        return;
    }
    // Set before the answer is known, but url() stays empty until done() sets ok_.
    url_ = *url;
    ok_ = false;
    message_ = tr("Checking %1\u2026").arg(url_.toString());
    // Made at the first check and used again by later ones; as a child of this object it goes with
    // it.
    if (!net_)
        net_ = new QNetworkAccessManager(this);

    // The base URL has no path, so the status path is resolved against the host and port alone.
    QNetworkRequest request(url_.resolved(QUrl(QStringLiteral("/api/tv/status"))));
    // In milliseconds: after 10 s without data the request is aborted, which judge() words as no
    // answer in time.
    request.setTransferTimeout(10000);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The CA file's certificates are added to the default ones, not put in their place. If the
    // file can't be opened the check goes on with the defaults alone.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    const QString caFile = Settings::current().hub.caFile;
    if (!caFile.isEmpty()) {
        QFile f(caFile);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray data = f.readAll();
            // Reading in the wrong format gives an empty list, so PEM is tried first and DER after
            // it.
            QList<QSslCertificate> certs = QSslCertificate::fromData(data, QSsl::Pem);
            if (certs.isEmpty())
                certs = QSslCertificate::fromData(data, QSsl::Der);
            ssl.addCaCertificates(certs);
        }
    }
    request.setSslConfiguration(ssl);
    QNetworkReply *reply = net_->get(request);
    reply_ = reply;
    // Shared by the two handlers below, which outlive this call. The errors are only recorded, not
    // ignored, so Qt fails the request and the finished handler finds the reason here.
    auto sslErrors = std::make_shared<QList<QSslError>>();
    connect(
        reply, &QNetworkReply::sslErrors, this, [sslErrors](const QList<QSslError> &e) { *sslErrors = e; });
    connect(reply, &QNetworkReply::finished, this, [this, reply, sslErrors] {
        reply->deleteLater();
        if (reply != reply_)
            return; // a newer check took over
        // Emptied before the result is announced, so that busy is already false when changed
        // reaches the screen.
        reply_ = nullptr;
        if (!sslErrors->isEmpty()) {
            done(false, sslWords(*sslErrors, url_.host()));
            return;
        }
        judge(reply);
    });
    emit changed();
}

// Sorts the outcome in two steps: first whether a server answered over HTTP, then whether the
// answer looks like a hub's. Certificate errors don't get here; the finished handler has dealt
// with them.
void HubCheck::judge(QNetworkReply *reply)
{
    const QString where = url_.toString();
    switch (reply->error()) {
    case QNetworkReply::NoError:
    // These errors stand for an HTTP status, so something did answer; the check below turns it
    // down and names the status, such as 404.
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::UnknownServerError:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ProtocolInvalidOperationError:
        break;
    case QNetworkReply::ConnectionRefusedError:
        done(false, tr("Nothing answered at %1. Is the hub running, and is the port right?").arg(where));
        return;
    case QNetworkReply::HostNotFoundError:
        done(false, tr("No computer called %1 was found on this network.").arg(url_.host()));
        return;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        done(false, tr("%1 didn't answer in time.").arg(where));
        return;
    // No certificate error was recorded if this is reached, so the handshake itself broke down, as
    // it does when the port speaks plain http.
    case QNetworkReply::SslHandshakeFailedError:
        done(false, tr("%1 didn't speak https. Is it the hub's https port?").arg(where));
        return;
    default:
        done(false, tr("%1 can't be reached: %2").arg(where, reply->errorString()));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    // An answer that isn't a JSON object gives an empty object here, so it fails the key test
    // below like any stranger's page. One of the two keys is enough.
    const QJsonObject o = doc.object();
    if (status < 200 || status > 299
        || !(o.contains(QLatin1String("reelhaven")) || o.contains(QLatin1String("news")))) {
        done(false,
            status >= 200 && status <= 299
                ? tr("Something answered at %1, but not as a Quillbay hub.").arg(where)
                : tr("Something answered at %1, but not as a Quillbay hub (it said %2).")
                      .arg(where)
                      .arg(status));
        return;
    }
    done(true, tr("Found the hub at %1.").arg(where));
}

// Each check that isn't replaced ends here. The fields are set before the signals, so listeners
// read the new result.
void HubCheck::done(bool ok, const QString &message)
{
    ok_ = ok;
    message_ = message;
    emit changed();
    emit finished(ok);
}
