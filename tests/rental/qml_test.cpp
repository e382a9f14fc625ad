// Qt Quick Test runner for the rental components, with the Quillbay module built in. The rental screen
// screens read the one Store, which loads from RentalHub: a loopback HTTP hub whose answers the
// tests set (QML singleton RentalHub of module RentalTest).
#include "app/bootstrap.h"
#include "hub/settings.h"
#include "state/store.h"
#include "state/viewerchoices.h"
#include "support/recordfixtures.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Answers /api/tv/status and /api/tv/tapes (by market; a market without an answer of its own
// gets the "" one). While held, every request waits for release().
class RentalHub : public QObject {
    Q_OBJECT
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    RentalHub()
    {
        server_.Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
            Reply r;
            {
                std::unique_lock lock(m_);
                targets_.push_back(QString::fromStdString(req.target));
                cv_.wait(lock, [this] { return !held_; });
                const std::string market = req.has_param("market") ? req.get_param_value("market") : "";
                r = req.path == "/api/tv/status" ? status_
                    : tapes_.count(market)       ? tapes_[market]
                                                 : tapes_[""];
            }
            res.status = r.status;
            res.set_content(r.body, "application/json");
        });
        // Stopping waits for idle kept-alive connections this long.
        server_.set_keep_alive_timeout(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        reset();
    }
    ~RentalHub() override
    {
        release();
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

    // body: the answer's JSON (a JS object)
    Q_INVOKABLE void setStatus(int status, const QJSValue &body) { set(status_, status, body); }
    Q_INVOKABLE void setTapes(const QString &market, int status, const QJSValue &body)
    {
        std::lock_guard l(m_);
        tapes_[market.toStdString()] = reply(status, body);
    }
    Q_INVOKABLE void hold()
    {
        std::lock_guard l(m_);
        held_ = true;
    }
    Q_INVOKABLE void release()
    {
        {
            std::lock_guard l(m_);
            held_ = false;
        }
        cv_.notify_all();
    }
    // Requests seen since the last reset whose target starts with prefix.
    Q_INVOKABLE int count(const QString &prefix) const
    {
        std::lock_guard l(m_);
        return int(std::count_if(
            targets_.cbegin(), targets_.cend(), [&](const QString &t) { return t.startsWith(prefix); }));
    }
    // An empty catalogue, nothing held, no requests seen.
    Q_INVOKABLE void reset()
    {
        release();
        std::lock_guard l(m_);
        status_ = {200, "{}"};
        tapes_.clear();
        tapes_[""] = {200, R"({"items":[]})"};
        targets_.clear();
    }

private:
    static Reply reply(int status, const QJSValue &body)
    {
        return {status,
            QJsonDocument::fromVariant(body.toVariant()).toJson(QJsonDocument::Compact).toStdString()};
    }
    void set(Reply &r, int status, const QJSValue &body)
    {
        std::lock_guard l(m_);
        r = reply(status, body);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool held_ = false;
    Reply status_;
    std::map<std::string, Reply> tapes_;
    QStringList targets_;
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        // Resume positions and the hub client's cache stay in a folder of the test's own.
        qputenv("XDG_CACHE_HOME", dir_.filePath(QStringLiteral("cache")).toLocal8Bit());
        hub_ = std::make_unique<RentalHub>();
        Settings s;
        s.hub.baseURL = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(hub_->port()));
        Settings::setCurrent(s);
        settings_
            = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("resume.ini")), QSettings::IniFormat);
        choices_ = std::make_unique<ViewerChoices>(settings_.get());
        ViewerChoices::setInstance(choices_.get());
        store_ = std::make_unique<Store>(nullptr);
        Store::setInstance(store_.get());
        qmlRegisterSingletonInstance("RentalTest", 1, 0, "RentalHub", hub_.get());
        RecordFixtures::registerType();
    }
    void qmlEngineAvailable(QQmlEngine *engine) { bootstrap::prepareEngine(*engine); }
    void cleanupTestCase()
    {
        Store::setInstance(nullptr);
        store_.reset();
        ViewerChoices::setInstance(nullptr);
        choices_.reset();
        hub_.reset();
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<RentalHub> hub_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<ViewerChoices> choices_;
    std::unique_ptr<Store> store_;
};

QUICK_TEST_MAIN_WITH_SETUP(rental, Setup)

#include "qml_test.moc"
