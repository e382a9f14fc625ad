/*
 * Runs a local HTTP or TLS server whose behaviour a test can swap while it is running, and makes
 * the certificates such a server needs. One catch-all GET route looks up the current handler for
 * each request, and a mutex guards that handler between the test thread and the server's threads.
 * Construction binds, starts the listening thread and waits until it runs; stopping raises a flag
 * that frees hung handlers, then joins the thread.
 */
#include "fault_server.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <stdexcept>

FaultServer::FaultServer() : server_(std::make_unique<httplib::Server>()) { start(0); }

FaultServer::FaultServer(const std::string &cert, const std::string &key, int port)
    : server_(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()))
{
    start(port);
}

FaultServer::~FaultServer() { stop(); }

void FaultServer::start(int port)
{
    server_->Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
        Handler h;
        {
            // The handler is copied under the lock and called outside it, so a handler that hangs
            // cannot block a later call to answer.
            std::lock_guard lock(m_);
            h = handler_;
        }
        if (h)
            h(req, res);
        else
            res.status = 404;
    });
    // A fixed port that cannot be bound becomes -1, the same failure value bind_to_any_port gives,
    // so one check covers both.
    port_ = port ? (server_->bind_to_port("127.0.0.1", port) ? port : -1)
                 : server_->bind_to_any_port("127.0.0.1");
    // Thrown before thread_ starts, so unwinding never meets a joinable thread, which would
    // terminate the process.
    if (port_ <= 0)
        throw std::runtime_error("fault server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void FaultServer::answer(Handler h)
{
    std::lock_guard lock(m_);
    handler_ = std::move(h);
}

void FaultServer::hang()
{
    answer([this](const httplib::Request &, httplib::Response &) {
        while (!stopping_)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
}

void FaultServer::stop()
{
    // Makes a second call harmless: after an explicit stop, the destructor finds nothing left to
    // join.
    if (!thread_.joinable())
        return;
    // Must come before the join, which waits for running handlers; those from hang loop until this
    // flag is set.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

static void run(const QString &dir, const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    // A missing openssl program also ends here, because waitForFinished returns false when the
    // process never started.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + p.readAllStandardError().toStdString());
}

TestPki::TestPki()
{
    QTemporaryDir tmp;
    // The folder has to outlive this local object; ~TestPki removes it instead.
    tmp.setAutoRemove(false);
    const QString d = tmp.path();
    dir = d.toStdString();
    const auto path = [&](const char *f) { return (d + QLatin1Char('/') + QLatin1String(f)).toStdString(); };
    run(d, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Quillbay Test CA",
            "-keyout", "ca.key", "-out", "ca.pem"});
    for (const auto &[name, san] : {std::pair{"host", "IP:127.0.0.1,DNS:localhost"},
                                    std::pair{"wrong", "DNS:elsewhere.example"}}) {
        const QString n = QLatin1String(name);
        QFile ext(d + "/" + n + ".ext");
        ext.open(QIODevice::WriteOnly);
        ext.write(QByteArray("subjectAltName=") + san + "\n");
        // Closing flushes the extension file before openssl reads it.
        ext.close();
        run(d, {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + n, "-keyout", n + ".key", "-out", n + ".csr"});
        run(d, {"x509", "-req", "-in", n + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-days", "2", "-extfile", n + ".ext", "-out", n + ".pem"});
    }
    // Names the right address but is signed by itself, so it differs from the host certificate in
    // trust and not in name.
    run(d, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", "self.key", "-out", "self.pem"});
    caCert = path("ca.pem");
    hostCert = path("host.pem");
    hostKey = path("host.key");
    wrongHostCert = path("wrong.pem");
    wrongHostKey = path("wrong.key");
    selfCert = path("self.pem");
    selfKey = path("self.key");
}

TestPki::~TestPki() { QDir(QString::fromStdString(dir)).removeRecursively(); }
