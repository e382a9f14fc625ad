#pragma once
// A real HTTPS server on loopback for the client tests, with certificates made at run time.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}

// Test CA, a server certificate it signed for 127.0.0.1, and a self-signed stranger.
struct TestCerts {
    QString dir;
    QString caFile, serverCert, serverKey;
    QString strangerCert, strangerKey;
    // Made once per process with openssl, in a temporary folder.
    static const TestCerts &get();
};

class TestHub {
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;
    // Serves on 127.0.0.1 with the given certificate; by default the test CA's server certificate.
    explicit TestHub(bool stranger = false);
    ~TestHub();

    int port() const { return port_; }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(port_); }

    void on(const std::string &path, Handler h);   // exact path, any query
    std::vector<std::string> targets() const;     // raw request targets seen, in order
    std::vector<std::string> header(const std::string &name) const;  // that header per request

    struct Impl;
private:
    std::unique_ptr<Impl> d;
    int port_ = 0;
};

// Spins the event loop until pred() holds or the time runs out.
template <class P>
bool spinUntil(P pred, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
