#pragma once
// A loopback hub that misbehaves on demand, over plain HTTP or TLS (certificates made at run time
// with openssl into a temporary folder).
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class FaultServer {
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    // Plain HTTP on a free loopback port.
    FaultServer();
    // TLS with the given certificate and key files, on `port` (0: a free one).
    FaultServer(const std::string &cert, const std::string &key, int port = 0);
    ~FaultServer();

    int port() const { return port_; }
    // Every request, whatever its path, is answered by h (on the server's threads).
    void answer(Handler h);
    // Holds every connection open without answering until the server stops.
    void hang();
    void stop();

private:
    void start(int port);
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex m_;
    Handler handler_;
    std::atomic<bool> stopping_{false};
};

// A test CA and certificates signed by it, made with openssl in a temporary folder.
struct TestPki {
    TestPki();
    ~TestPki();
    std::string dir, caCert, hostCert, hostKey, wrongHostCert, wrongHostKey, selfCert, selfKey;
};
