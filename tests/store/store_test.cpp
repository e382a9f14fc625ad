// The Store and the tape search against a real HTTP server on loopback whose answers each
// test scripts.
#include "hub/hubapi.h"
#include "screens/rental/quick/tapesearch.h"
#include "state/store.h"
#include "support/loopback_server.h"
#include "support/printto.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>
#include <limits>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct Reply {
    int status = 200;
    std::string body;
};

// Answers "/api/tv/status" and "/api/tv/tapes" as told; a market can be held back until released.
class TestHub {
public:
    void start()
    {
        server_ = std::make_unique<LoopbackServer>();
        server_->answer([this](const httplib::Request &req, httplib::Response &res) {
            Reply r;
            std::string market = req.has_param("market") ? req.get_param_value("market") : "";
            {
                std::unique_lock lock(m_);
                if (req.path == "/api/tv/status")
                    r = status_;
                else if (req.has_param("q"))
                    r = search_;
                else
                    r = tapes_.count(market) ? tapes_[market] : tapes_[""];
                cv_.wait(lock, [&] { return !held_.count(market) || req.path != "/api/tv/tapes"; });
            }
            res.status = r.status;
            res.set_content(r.body, "application/json");
        });
    }
    void stop()
    {
        releaseAll();
        server_->stop();
    }
    int port() const { return server_->port(); }

    void setStatus(Reply r) { std::lock_guard l(m_); status_ = std::move(r); }
    void setTapes(const std::string &market, Reply r) { std::lock_guard l(m_); tapes_[market] = std::move(r); }
    void setSearch(Reply r) { std::lock_guard l(m_); search_ = std::move(r); }
    void hold(const std::string &market) { std::lock_guard l(m_); held_.insert(market); }
    void release(const std::string &market)
    {
        { std::lock_guard l(m_); held_.erase(market); }
        cv_.notify_all();
    }
    void releaseAll()
    {
        { std::lock_guard l(m_); held_.clear(); }
        cv_.notify_all();
    }
    std::vector<std::string> takeRequests() { return server_->takeTargets(); }
    void reset()
    {
        releaseAll();
        server_->takeTargets();
        std::lock_guard l(m_);
        status_ = {200, "{}"};
        tapes_.clear();
        tapes_[""] = {200, R"({"items":[]})"};
        search_ = {200, R"({"items":[]})"};
    }

private:
    std::unique_ptr<LoopbackServer> server_;
    std::mutex m_;
    std::condition_variable cv_;
    Reply status_;
    std::map<std::string, Reply> tapes_;
    Reply search_;
    std::set<std::string> held_;
};

TestHub *hub = nullptr;

std::string page(std::initializer_list<std::pair<int, const char *>> tapes)
{
    std::string items;
    for (const auto &[id, title] : tapes) {
        if (!items.empty())
            items += ",";
        items += R"({"id":)" + std::to_string(id) + R"(,"title":")" + title + R"(","meeting_date":"2021-03-09"})";
    }
    return R"({"total":)" + std::to_string(tapes.size()) + R"(,"page":1,"per_page":200,"items":[)" + items + "]}";
}

const std::string kStatus =
    R"({"news":{"tower_live":true},"reelhaven":{"tapes":950,"markets":[{"slug":"ridge","name":"Ridgefield, CT","tapes":12}]}})";

bool waitFor(const std::function<bool()> &pred, int ms = 10000)
{
    return QTest::qWaitFor(pred, ms);
}

QStringList titles(const Store &s)
{
    QStringList out;
    for (const Tape &t : s.tapes())
        out << t.title;
    return out;
}

// Waits until the hub has seen n more requests; returns them.
std::vector<std::string> waitForRequests(size_t n)
{
    std::vector<std::string> seen;
    waitFor([&] {
        for (auto &r : hub->takeRequests())
            seen.push_back(std::move(r));
        return seen.size() >= n;
    });
    return seen;
}

// Lets requests already sent reach the server and any answers come back.
void settle() { QTest::qWait(150); }

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hub->reset();
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<QSettings>(dir.filePath("resume.ini"), QSettings::IniFormat);
        store = std::make_unique<Store>(settings.get());
    }
    void TearDown() override { hub->releaseAll(); }

    void refreshAndWait()
    {
        store->refresh();
        ASSERT_TRUE(waitFor([&] { return !store->isLoading(); }));
    }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<Store> store;
};

} // namespace

TEST_F(StoreTest, FreshStore)
{
    EXPECT_EQ(store->status().news, NewsStatus::placeholder());
    EXPECT_EQ(store->status().reelhaven.tapes, 0);
    EXPECT_TRUE(store->tapes().isEmpty());
    EXPECT_TRUE(store->shelves().isEmpty());
    EXPECT_FALSE(store->isLoading());
    EXPECT_FALSE(store->hasLoadedOnce());
    EXPECT_FALSE(store->lastError());
    EXPECT_EQ(store->market(), QString());
    EXPECT_EQ(store->marketTapeCount(), 0);
    EXPECT_EQ(store->statusMap().value("news").toMap().value("hlsURL"), QStringLiteral("/live/news/index.m3u8"));
    settle();
    EXPECT_TRUE(hub->takeRequests().empty());   // no request of its own
}

TEST_F(StoreTest, StatusFailureThenTapesSuccess)
{
    hub->setStatus({500, "{}"});
    hub->setTapes("", {200, page({{1, "City Council"}, {2, "Harbor Commission - June"}})});
    QStringList errors;
    QObject::connect(store.get(), &Store::lastErrorChanged, [&] { errors << store->lastErrorText(); });
    QSignalSpy loading(store.get(), &Store::isLoadingChanged);
    refreshAndWait();
    EXPECT_EQ(errors, (QStringList{"The hub answered 500.", ""}));
    EXPECT_FALSE(store->lastError());
    EXPECT_EQ(store->status(), TVStatus());
    EXPECT_EQ(titles(*store), (QStringList{"City Council", "Harbor Commission - June"}));
    ASSERT_EQ(store->shelves().size(), 2);
    EXPECT_EQ(store->shelves()[0].name, QStringLiteral("Chamber Drama \u2014 New Releases"));
    EXPECT_TRUE(store->hasLoadedOnce());
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(hub->takeRequests(),
              (std::vector<std::string>{"/api/tv/status", "/api/tv/tapes?page=1&per_page=200"}));

    // what QML reads follows the records
    const ShelvesModel *shelves = store->shelvesModel();
    ASSERT_EQ(shelves->count(), 2);
    const QModelIndex noir = shelves->index(1);
    EXPECT_EQ(noir.data(ShelvesModel::NameRole), QStringLiteral("After Dark: Commission Noir"));
    EXPECT_EQ(noir.data(ShelvesModel::BodiesCaptionRole), QStringLiteral("Harbor Commission"));
    EXPECT_EQ(noir.data(ShelvesModel::YearSpanRole), QStringLiteral("2021"));
    const QModelIndex box = shelves->covers(1)->index(0);
    EXPECT_EQ(box.data(CoversModel::CoverRole).toMap().value("spineTitle"), QStringLiteral("June"));
    EXPECT_EQ(box.data(CoversModel::TapeRole).toMap().value("title"), QStringLiteral("Harbor Commission - June"));
}

TEST_F(StoreTest, BothFailOnFirstLoad)
{
    hub->setStatus({503, "{}"});
    hub->setTapes("", {200, "[1,2]"});
    refreshAndWait();
    EXPECT_EQ(store->lastErrorText(), QStringLiteral("The hub sent something this app couldn't read."));
    EXPECT_TRUE(store->tapes().isEmpty());
    EXPECT_TRUE(store->shelves().isEmpty());
    EXPECT_TRUE(store->hasLoadedOnce());
    EXPECT_FALSE(store->isLoading());

    // the next refresh that works clears the message
    hub->setStatus({200, kStatus});
    hub->setTapes("", {200, page({{5, "Budget"}})});
    refreshAndWait();
    EXPECT_FALSE(store->lastError());
    EXPECT_TRUE(store->status().news.towerLive);
    EXPECT_EQ(store->marketTapeCount(), 950);
}

TEST_F(StoreTest, FailingReloadKeepsShelves)
{
    hub->setTapes("", {200, page({{1, "City Council"}, {2, "Zoning Board"}})});
    refreshAndWait();
    const QList<Shelf> before = store->shelves();
    ASSERT_EQ(before.size(), 2);

    hub->setStatus({500, "{}"});
    hub->setTapes("", {500, "{}"});
    QSignalSpy tapes(store.get(), &Store::tapesChanged);
    QSignalSpy shelves(store.get(), &Store::shelvesChanged);
    QSignalSpy resets(store->shelvesModel(), &QAbstractItemModel::modelReset);
    refreshAndWait();
    // the status failure's message is shown, the tape failure adds none and keeps the shelves
    EXPECT_EQ(store->lastErrorText(), QStringLiteral("The hub answered 500."));
    EXPECT_EQ(store->shelves(), before);
    EXPECT_EQ(titles(*store), (QStringList{"City Council", "Zoning Board"}));
    EXPECT_EQ(tapes.count(), 0);
    EXPECT_EQ(shelves.count(), 0);
    EXPECT_EQ(resets.count(), 0);   // the shelves on screen are not rebuilt

    hub->takeRequests();
    store->loadTapes();
    settle();
    EXPECT_EQ(store->lastErrorText(), QStringLiteral("The hub answered 500."));   // loadTapes leaves it
    EXPECT_EQ(store->shelves(), before);
}

// Another market's shelves would pass for the chosen one's: a failed load of a new market
// empties them and says why; loading it again fills them.
TEST_F(StoreTest, FailedLoadOfANewMarketDropsTheOldShelves)
{
    hub->setStatus({200, kStatus});
    hub->setTapes("", {200, page({{1, "City Council"}, {2, "Zoning Board"}})});
    hub->setTapes("ridge", {503, "{}"});
    refreshAndWait();
    ASSERT_EQ(store->shelves().size(), 2);

    QSignalSpy resets(store->shelvesModel(), &QAbstractItemModel::modelReset);
    store->setMarket(QStringLiteral("ridge"));
    ASSERT_TRUE(waitFor([&] { return store->lastError().has_value(); }));
    EXPECT_EQ(store->lastErrorText(), QStringLiteral("The hub answered 503."));
    EXPECT_TRUE(store->tapes().isEmpty());
    EXPECT_TRUE(store->shelves().isEmpty());
    EXPECT_EQ(resets.count(), 1);

    hub->setTapes("ridge", {200, page({{7, "Ridgefield Council"}})});
    store->loadTapes();
    ASSERT_TRUE(waitFor([&] { return titles(*store) == QStringList{"Ridgefield Council"}; }));
    EXPECT_FALSE(store->lastError());

    // the same market failing again keeps its shelves, as any reload does
    hub->setTapes("ridge", {503, "{}"});
    hub->takeRequests();
    store->loadTapes();
    ASSERT_EQ(waitForRequests(1).size(), 1u);
    settle();
    EXPECT_EQ(titles(*store), QStringList{"Ridgefield Council"});
    EXPECT_FALSE(store->lastError());
}

TEST_F(StoreTest, MarketChangeMakesExactlyOneRequest)
{
    hub->setStatus({200, kStatus});
    hub->setTapes("", {200, page({{1, "A"}, {2, "B"}, {3, "C"}})});
    hub->setTapes("ridge", {200, page({{7, "Ridgefield Council"}})});
    hub->setTapes("nowhere", {200, page({{8, "X"}, {9, "Y"}})});
    refreshAndWait();
    hub->takeRequests();

    QSignalSpy market(store.get(), &Store::marketChanged);
    QSignalSpy resets(store->shelvesModel(), &QAbstractItemModel::modelReset);
    store->setMarket(QStringLiteral("ridge"));
    EXPECT_EQ(store->market(), QStringLiteral("ridge"));
    EXPECT_EQ(market.count(), 1);
    EXPECT_EQ(store->marketTapeCount(), 12);   // from the catalogue summary
    ASSERT_TRUE(waitFor([&] { return titles(*store) == QStringList{"Ridgefield Council"}; }));
    // the market's page replaces the shelves in one reset
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(store->shelvesModel()->count(), 1);
    EXPECT_EQ(store->shelvesModel()->covers(0)->tape(0).title, QStringLiteral("Ridgefield Council"));
    settle();
    EXPECT_EQ(hub->takeRequests(), (std::vector<std::string>{"/api/tv/tapes?page=1&per_page=200&market=ridge"}));

    store->setMarket(QStringLiteral("ridge"));
    settle();
    EXPECT_TRUE(hub->takeRequests().empty());
    EXPECT_EQ(market.count(), 1);

    store->setMarket(QStringLiteral("nowhere"));
    ASSERT_TRUE(waitFor([&] { return store->tapes().size() == 2; }));
    EXPECT_EQ(store->marketTapeCount(), 2);   // not in the summary: the loaded tapes

    store->setMarket(QString());
    ASSERT_TRUE(waitFor([&] { return store->tapes().size() == 3; }));
    EXPECT_EQ(store->marketTapeCount(), 950);
    settle();
    EXPECT_EQ(hub->takeRequests(), (std::vector<std::string>{"/api/tv/tapes?page=1&per_page=200&market=nowhere",
                                                             "/api/tv/tapes?page=1&per_page=200"}));
}

TEST_F(StoreTest, OverlappingLoadsKeepTheChosenMarket)
{
    hub->setTapes("slow", {200, page({{1, "Slow Market Council"}})});
    hub->setTapes("fast", {200, page({{2, "Fast Market Council"}})});
    hub->hold("slow");
    store->setMarket(QStringLiteral("slow"));
    ASSERT_EQ(waitForRequests(1), (std::vector<std::string>{"/api/tv/tapes?page=1&per_page=200&market=slow"}));
    store->setMarket(QStringLiteral("fast"));
    ASSERT_TRUE(waitFor([&] { return titles(*store) == QStringList{"Fast Market Council"}; }));

    QSignalSpy tapes(store.get(), &Store::tapesChanged);
    hub->release("slow");
    settle();
    settle();
    EXPECT_EQ(titles(*store), QStringList{"Fast Market Council"});
    EXPECT_EQ(tapes.count(), 0);

    // A refresh overlapping a market change: both finish, the chosen market's tapes stay.
    hub->hold("fast");
    store->refresh();
    ASSERT_EQ(waitForRequests(3).size(), 3);   // fast's tapes, status, then fast's tapes held
    store->setMarket(QStringLiteral("slow"));
    ASSERT_TRUE(waitFor([&] { return titles(*store) == QStringList{"Slow Market Council"}; }));
    EXPECT_TRUE(store->isLoading());
    hub->release("fast");
    ASSERT_TRUE(waitFor([&] { return !store->isLoading(); }));
    EXPECT_EQ(titles(*store), QStringList{"Slow Market Council"});
    EXPECT_TRUE(store->hasLoadedOnce());
}

QStringList titles(const CoversModel &m)
{
    QStringList out;
    for (int i = 0; i < m.count(); ++i)
        out << m.tape(i).title;
    return out;
}

TEST_F(StoreTest, SearchAnswersWithTapesOrNothing)
{
    TapeSearch search;
    QStringList states;
    QObject::connect(&search, &TapeSearch::stateChanged, [&] { states << search.state(); });
    search.setMarket(QStringLiteral("ridge"));
    auto run = [&](const QString &q) {
        search.setQuery(q);
        search.run();
        EXPECT_EQ(search.state(), QStringLiteral("loading"));
        EXPECT_TRUE(waitFor([&] { return search.state() == QStringLiteral("ready"); }));
        return titles(*search.results());
    };
    hub->setSearch({200, page({{4, "Found"}, {5, "Also found"}})});
    EXPECT_EQ(run(QStringLiteral(" budget ")), (QStringList{"Found", "Also found"}));
    EXPECT_EQ(hub->takeRequests(), (std::vector<std::string>{"/api/tv/tapes?page=1&per_page=200&market=ridge&q=budget"}));
    EXPECT_EQ(search.results()->cover(1).title, QStringLiteral("Also found"));

    // failures look like no match
    hub->setSearch({404, "{}"});
    EXPECT_TRUE(run(QStringLiteral("budget")).isEmpty());
    hub->setSearch({200, page({{6, "Six"}})});
    EXPECT_EQ(run(QStringLiteral("six")), QStringList{"Six"});
    hub->setSearch({200, "not json"});
    EXPECT_TRUE(run(QStringLiteral("budget")).isEmpty());
    EXPECT_EQ(states, (QStringList{"loading", "ready", "loading", "ready", "loading", "ready", "loading", "ready"}));

    // a blank query asks nothing and changes nothing
    hub->takeRequests();
    hub->setSearch({200, page({{6, "Six"}})});
    run(QStringLiteral("six"));
    states.clear();
    search.setQuery(QStringLiteral(" \t "));
    search.run();
    settle();
    EXPECT_TRUE(states.isEmpty());
    EXPECT_EQ(titles(*search.results()), QStringList{"Six"});
    EXPECT_EQ(hub->takeRequests().size(), 1u);
}

// Only the newest search answers; a search destroyed in flight never does.
TEST_F(StoreTest, NewerSearchAndLeavingCancel)
{
    auto search = std::make_unique<TapeSearch>();
    hub->setSearch({200, page({{1, "Older"}})});
    hub->hold("slow");
    search->setMarket(QStringLiteral("slow"));
    search->setQuery(QStringLiteral("older"));
    search->run();
    ASSERT_EQ(waitForRequests(1).size(), 1u);
    hub->setSearch({200, page({{2, "Newer"}})});
    search->setMarket(QStringLiteral("fast"));
    search->setQuery(QStringLiteral("newer"));
    search->run();
    ASSERT_TRUE(waitFor([&] { return search->state() == QStringLiteral("ready"); }));
    QSignalSpy states(search.get(), &TapeSearch::stateChanged);
    hub->release("slow");
    settle();
    EXPECT_EQ(titles(*search->results()), QStringList{"Newer"});
    EXPECT_EQ(states.count(), 0);

    hub->hold("slow");
    search->setMarket(QStringLiteral("slow"));
    search->run();
    ASSERT_EQ(waitForRequests(2).size(), 2u);   // the newer one, then this one
    search.reset();
    hub->release("slow");
    settle();   // an answer for the gone search would crash or be delivered here
}

TEST_F(StoreTest, ChangesHappenOnTheGuiThread)
{
    hub->setStatus({200, kStatus});
    hub->setTapes("", {200, page({{1, "City Council"}})});
    QThread *gui = QThread::currentThread();
    int wrongThread = 0, changes = 0;
    auto check = [&] { ++changes; wrongThread += QThread::currentThread() != gui; };
    for (auto sig : {&Store::statusChanged, &Store::tapesChanged, &Store::shelvesChanged, &Store::isLoadingChanged,
                     &Store::hasLoadedOnceChanged, &Store::marketTapeCountChanged})
        QObject::connect(store.get(), sig, check);
    refreshAndWait();
    EXPECT_GE(changes, 6);
    EXPECT_EQ(wrongThread, 0);
}

TEST_F(StoreTest, ResumePositions)
{
    EXPECT_EQ(store->resumePosition(42), 0);
    QSignalSpy changed(store.get(), &Store::resumeChanged);
    EXPECT_TRUE(store->saveResume(42, 60));
    EXPECT_EQ(store->resumePosition(42), 60);
    EXPECT_TRUE(store->saveResume(42, 1234.5));
    EXPECT_EQ(store->resumePosition(42), 1234.5);
    EXPECT_EQ(settings->value("resume.tape.42").toDouble(), 1234.5);
    EXPECT_TRUE(store->saveResume(42, 59.9));
    EXPECT_FALSE(settings->contains("resume.tape.42"));
    EXPECT_EQ(store->resumePosition(42), 0);
    EXPECT_TRUE(store->saveResume(-3, 90));
    EXPECT_EQ(store->resumePosition(-3), 90);
    EXPECT_TRUE(store->clearResume(-3));
    EXPECT_EQ(store->resumePosition(-3), 0);
    EXPECT_TRUE(store->saveResume(7, std::nan("")));
    EXPECT_FALSE(settings->contains("resume.tape.7"));
    EXPECT_EQ(changed.count(), 6);
    EXPECT_EQ(changed[0][0].toLongLong(), 42);
}

TEST_F(StoreTest, RunningTimesBesideTheResumePositions)
{
    QSignalSpy changed(store.get(), &Store::resumeChanged);
    EXPECT_EQ(store->tapeDuration(42), 0);
    EXPECT_TRUE(store->saveDuration(42, 419.96));
    EXPECT_EQ(store->tapeDuration(42), 419.96);
    EXPECT_TRUE(store->saveDuration(42, 420.2));   // the same running time, read again: no write
    EXPECT_EQ(settings->value("duration.tape.42").toDouble(), 419.96);
    EXPECT_TRUE(store->saveDuration(42, 421));
    EXPECT_EQ(store->tapeDuration(42), 421);
    for (double bad : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(store->saveDuration(42, bad)) << bad;
    EXPECT_EQ(store->tapeDuration(42), 421);
    // The end of a tape takes its resume position, never its running time.
    EXPECT_TRUE(store->saveResume(42, 300));
    EXPECT_TRUE(store->clearResume(42));
    EXPECT_EQ(store->tapeDuration(42), 421);
    EXPECT_EQ(changed.count(), 4);

    // A file of resume positions alone reads as before; a hand-damaged line hides neither kind.
    settings.reset();
    store.reset();
    QFile f(dir.filePath("resume.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[General]\nresume.tape.1=125.5\n[\nduration.tape.1=180.04\nresume.tape.2=90\n");
    f.close();
    settings = std::make_unique<QSettings>(dir.filePath("resume.ini"), QSettings::IniFormat);
    store = std::make_unique<Store>(settings.get());
    EXPECT_EQ(store->resumePosition(1), 125.5);
    EXPECT_EQ(store->resumePosition(2), 90);
    EXPECT_EQ(store->tapeDuration(1), 180.04);
    EXPECT_EQ(store->tapeDuration(2), 0);
}

TEST_F(StoreTest, CaptionsChoiceIsKept)
{
    // Until the viewer chooses, the captions setting (off here); then the choice, on disk.
    EXPECT_FALSE(store->captions());
    QSignalSpy changed(store.get(), &Store::captionsChanged);
    store->setCaptions(true);
    EXPECT_TRUE(store->captions());
    EXPECT_EQ(settings->value("captions").toString(), "on");
    store->setCaptions(true);
    EXPECT_EQ(changed.count(), 1);
    HubSettings on = HubSettings::current();
    on.captions = true;
    const HubSettings before = HubSettings::current();
    HubSettings::setCurrent(on);
    store->setCaptions(false);
    Store again(settings.get());
    EXPECT_FALSE(again.captions());   // the choice wins over the setting
    settings->remove("captions");
    EXPECT_TRUE(again.captions());
    HubSettings::setCurrent(before);
}

// The child saves with the default settings and dies at once, skipping every destructor.
TEST(StoreResume, SurvivesAnAbruptExit)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--save-resume-and-die"});
    ASSERT_TRUE(child.waitForFinished(20000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/quillbay/resume.ini";
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    Store fresh(nullptr);
    EXPECT_EQ(fresh.resumePosition(42), 3725.25);
    EXPECT_EQ(fresh.resumePosition(43), 0);
}

int main(int argc, char **argv)
{
    QTemporaryDir config;
    if (qEnvironmentVariableIsEmpty("QUILLBAY_STORE_TEST_CHILD")) {
        // never touch the real user's settings
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        qputenv("QUILLBAY_STORE_TEST_CHILD", "1");
    }
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--save-resume-and-die") {
        Store store(nullptr);
        store.saveResume(43, 100);
        store.saveResume(42, 3725.25);
        store.saveResume(43, 10);
        std::_Exit(0);
    }
    TestHub server;
    server.start();
    hub = &server;
    HubSettings s;
    s.baseURL = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    HubSettings::setCurrent(s);

    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    server.stop();
    return rc;
}
