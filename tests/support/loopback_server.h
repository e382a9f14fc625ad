#pragma once
// A real HTTP or HTTPS server on 127.0.0.1 for tests, serving from its own threads. A request is
// answered by the handler registered for its exact path (any query), else by the catch-all
// answer, else with 404; every request's target and headers are kept, in order.
#include <httplib.h>

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    enum Scheme {
        Http,
        Https, // the test CA's certificate for 127.0.0.1 and localhost
        WrongHost, // signed by the test CA for another host
        Stranger, // from a CA nobody trusts
    };

    // On `port`, or on a free one when it is 0. Throws std::runtime_error when it cannot serve.
    explicit LoopbackServer(Scheme scheme = Http, int port = 0);
    ~LoopbackServer();

    int port() const { return port_; }
    QString base() const; // "http(s)://127.0.0.1:port"

    void on(const std::string &path, Handler h); // a later handler for the same path wins
    void answer(Handler h); // every path without a handler of its own
    void hang(); // the catch-all answer holds the connection until the server stops
    void stop(); // idempotent; the destructor stops too

    std::vector<std::string> targets() const; // raw request targets seen
    std::vector<std::string> takeTargets(); // the same, forgotten afterwards
    std::vector<std::string> header(const std::string &name) const; // that header per request

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    bool tls_ = false;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex m_;
    std::vector<std::pair<std::string, Handler>> handlers_;
    Handler fallback_;
    std::vector<std::string> targets_;
    std::vector<httplib::Headers> headers_;
};
