/*
 * Makes short-lived certificates with the openssl command and serves HTTPS on a loopback port from
 * a background thread. The certificates are made on first use and shared by every server in the
 * process. Each GET is recorded and matched to a handler under one lock, then answered after the
 * lock is released, so a test can register handlers or read the record while requests arrive. The
 * constructor returns once the server is running, and the destructor stops it before joining its
 * thread.
 */
#include "testhub.h"

#include <httplib.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>
#include <thread>

namespace {
void openssl(const QString &dir, const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    // The wait fails both when openssl cannot be started and when it takes over 30 seconds. The
    // channels are merged so that the exception carries what openssl wrote to its error output.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + p.readAll().toStdString());
}
} // namespace

const TestCerts &TestCerts::get()
{
    static const TestCerts certs = [] {
        // Static so that the folder outlives this lambda: a local one would delete the files on
        // return and leave the paths dangling.
        static QTemporaryDir tmp;
        const QString d = tmp.path();
        const QStringList key{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                              QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        openssl(d, QStringList{"req", "-x509"} + key
                       + QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                                     "/CN=Quillbay Test CA", "-addext",
                                     "basicConstraints=critical,CA:TRUE", "-addext",
                                     "keyUsage=critical,keyCertSign,cRLSign"});
        openssl(d, QStringList{"req"} + key
                       + QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"});
        QFile ext(d + "/server.ext");
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\n");
        // Closing flushes the extensions to disk before the openssl process below reads them.
        ext.close();
        openssl(d, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                    "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
        // Issued for the same address as the server certificate and self-signed, so a client that
        // trusts the test CA has just the signer to refuse it for.
        openssl(d, QStringList{"req", "-x509"} + key
                       + QStringList{"-keyout", "stranger.key", "-out", "stranger.pem", "-days", "2", "-subj",
                                     "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        TestCerts c;
        c.dir = d;
        c.caFile = d + "/ca.pem";
        c.serverCert = d + "/server.pem";
        c.serverKey = d + "/server.key";
        c.strangerCert = d + "/stranger.pem";
        c.strangerKey = d + "/stranger.key";
        return c;
    }();
    return certs;
}

struct TestHub::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    mutable std::mutex lock;
    std::vector<std::pair<std::string, Handler>> handlers;
    std::vector<std::string> targets;
    std::vector<httplib::Headers> headers;
};

TestHub::TestHub(bool stranger) : d(std::make_unique<Impl>())
{
    const TestCerts &c = TestCerts::get();
    const QString cert = stranger ? c.strangerCert : c.serverCert;
    const QString key = stranger ? c.strangerKey : c.serverKey;
    d->server = std::make_unique<httplib::SSLServer>(cert.toLocal8Bit().constData(), key.toLocal8Bit().constData());
    if (!d->server->is_valid())
        throw std::runtime_error("test server could not load its certificate");
    // The pattern takes every path, so requests without a handler are recorded too before they get
    // their 404.
    d->server->Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
        Handler h;
        {
            std::lock_guard g(d->lock);
            d->targets.push_back(req.target);
            d->headers.push_back(req.headers);
            // The loop does not stop at a match, so the handler registered last for a path wins.
            // It is copied because the vector may grow once the lock is released.
            for (const auto &[path, handler] : d->handlers)
                if (path == req.path)
                    h = handler;
        }
        if (h)
            h(req, res);
        else
            res.status = 404;
    });
    d->server->set_keep_alive_timeout(1);
    // Binding before the thread starts makes the port known to the constructor's caller.
    port_ = d->server->bind_to_any_port("127.0.0.1");
    d->thread = std::thread([this] { d->server->listen_after_bind(); });
    while (!d->server->is_running())
        std::this_thread::yield();
}

TestHub::~TestHub()
{
    // listen_after_bind() returns once the server is stopped, so joining first would wait forever.
    d->server->stop();
    d->thread.join();
}

void TestHub::on(const std::string &path, Handler h)
{
    std::lock_guard g(d->lock);
    d->handlers.emplace_back(path, std::move(h));
}

std::vector<std::string> TestHub::targets() const
{
    std::lock_guard g(d->lock);
    return d->targets;
}

// Requests without the header add an empty text, which keeps the result in step with targets():
// entry 2 in both belongs to the same request.
std::vector<std::string> TestHub::header(const std::string &name) const
{
    std::lock_guard g(d->lock);
    std::vector<std::string> out;
    for (const auto &h : d->headers) {
        auto it = h.find(name);
        out.push_back(it == h.end() ? std::string() : it->second);
    }
    return out;
}
