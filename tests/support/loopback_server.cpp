/*
 * Runs an httplib server on a thread of its own, with one catch-all GET route that records each
 * request and then picks its answer. The test thread registers handlers and reads the records
 * while server threads use them, so one mutex guards both. The constructor returns only once the
 * server is running, and stop() releases hanging handlers before it joins the thread.
 */
#include "support/loopback_server.h"
#include "support/testcerts.h"

#include <chrono>
#include <stdexcept>

namespace {

std::unique_ptr<httplib::Server> makeServer(LoopbackServer::Scheme scheme)
{
    if (scheme == LoopbackServer::Http)
        return std::make_unique<httplib::Server>();
    const TestCerts &c = TestCerts::get();
    const TestCerts::Pair &p = scheme == LoopbackServer::Https ? c.host
        : scheme == LoopbackServer::WrongHost                  ? c.wrongHost
                                                               : c.stranger;
    auto server = std::make_unique<httplib::SSLServer>(
        p.cert.toLocal8Bit().constData(), p.key.toLocal8Bit().constData());
    if (!server->is_valid())
        throw std::runtime_error("test server could not load its certificate");
    return server;
}

} // namespace

LoopbackServer::LoopbackServer(Scheme scheme, int port) : server_(makeServer(scheme)), tls_(scheme != Http)
{
    server_->Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
        Handler h;
        {
            // The handler is copied under the lock but called after it is released, so a slow or
            // hanging one doesn't block targets() or other requests.
            std::lock_guard lock(m_);
            targets_.push_back(req.target);
            headers_.push_back(req.headers);
            h = fallback_;
            // There is no break, so the last match wins: a test can override a path by registering
            // it again.
            for (const auto &[path, handler] : handlers_)
                if (path == req.path)
                    h = handler;
        }
        if (h)
            h(req, res);
        else
            res.status = 404;
    });
    // Idle keep-alive connections hold stop() back for this long.
    server_->set_keep_alive_timeout(1);
    // A failed bind to a fixed port becomes -1, so the check below covers both ways of binding.
    port_ = port ? (server_->bind_to_port("127.0.0.1", port) ? port : -1)
                 : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("test server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    stop();
}

QString LoopbackServer::base() const
{
    return (tls_ ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1")).arg(port_);
}

void LoopbackServer::on(const std::string &path, Handler h)
{
    std::lock_guard lock(m_);
    handlers_.emplace_back(path, std::move(h));
}

void LoopbackServer::answer(Handler h)
{
    std::lock_guard lock(m_);
    fallback_ = std::move(h);
}

void LoopbackServer::hang()
{
    // Polls the flag every 20 ms, so the handler ends soon after stop() sets it.
    answer([this](const httplib::Request &, httplib::Response &) {
        while (!stopping_)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
}

void LoopbackServer::stop()
{
    if (!thread_.joinable())
        return;
    // The flag must be set before the join: a handler still in hang() would otherwise keep the
    // server from finishing.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

std::vector<std::string> LoopbackServer::targets() const
{
    std::lock_guard lock(m_);
    return targets_;
}

std::vector<std::string> LoopbackServer::takeTargets()
{
    std::lock_guard lock(m_);
    // Headers are dropped together with the targets so that both lists keep describing the same
    // requests.
    headers_.clear();
    return std::exchange(targets_, {});
}

std::vector<std::string> LoopbackServer::header(const std::string &name) const
{
    std::lock_guard lock(m_);
    std::vector<std::string> out;
    for (const auto &h : headers_) {
        auto it = h.find(name);
        // A request without the header adds an empty string, which keeps the result in step with
        // targets().
        out.push_back(it == h.end() ? std::string() : it->second);
    }
    return out;
}
