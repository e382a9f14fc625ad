// The Store and the tape search against a real HTTP server on loopback whose answers each
// test scripts.
#include "hub/hubapi.h"
#include "screens/rental/quick/tapesearch.h"
#include "state/store.h"
#include "support/loopback_server.h"
#include "support/printto.h"

#include <QCoreApplication>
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

// Answers "/api/tv/status" and "/api/tv/tapes" as told, a page after the first under
// "market@page" (a search's under "?@page"); a market, or one of its pages, can be held back
// until released.
class TestHub {
public:
    void start()
    {
        server_ = std::make_unique<LoopbackServer>();
        server_->answer([this](const httplib::Request &req, httplib::Response &res) {
            Reply r;
            std::string market = req.has_param("market") ? req.get_param_value("market") : "";
            const std::string pageNo = req.has_param("page") ? req.get_param_value("page") : "1";
            const std::string paged = (req.has_param("q") ? "?" : market) + "@" + pageNo;
            {
                std::unique_lock lock(m_);
                if (req.path == "/api/tv/status")
                    r = status_;
                else if (tapes_.count(paged))
                    r = tapes_[paged];
                else if (req.has_param("q"))
                    r = search_;
                else
                    r = tapes_.count(market) ? tapes_[market] : tapes_[""];
                cv_.wait(lock, [&] {
                    return req.path != "/api/tv/tapes" || (!held_.count(market) && !held_.count(paged));
                });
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

    void setStatus(Reply r)
    {
        std::lock_guard l(m_);
        status_ = std::move(r);
    }
    void setTapes(const std::string &market, Reply r)
    {
        std::lock_guard l(m_);
        tapes_[market] = std::move(r);
    }
    void setSearch(Reply r)
    {
        std::lock_guard l(m_);
        search_ = std::move(r);
    }
    void hold(const std::string &market)
    {
        std::lock_guard l(m_);
        held_.insert(market);
    }
    void release(const std::string &market)
    {
        {
            std::lock_guard l(m_);
            held_.erase(market);
        }
        cv_.notify_all();
    }
    void releaseAll()
    {
        {
            std::lock_guard l(m_);
            held_.clear();
        }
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
        items += R"({"id":)" + std::to_string(id) + R"(,"title":")" + title
            + R"(","meeting_date":"2021-03-09"})";
    }
    return R"({"total":)" + std::to_string(tapes.size()) + R"(,"page":1,"per_page":200,"items":[)" + items
        + "]}";
}

// Page `number` of a list of `total` tapes with ids from 1, 200 a page; titles walk through
// four shelves, the fourth ("Board") first met on page 2.
std::string numberedPage(int number, int total, const std::string &titlePrefix = "")
{
    std::string items;
    const int first = (number - 1) * 200 + 1;
    for (int id = first; id <= std::min(total, first + 199); ++id) {
        static const char *const kinds[]
            = {"City Council", "Zoning Hearing", "Budget Workshop", "Harbor Board"};
        const int kind = id <= 200 ? id % 3 : id % 4;
        if (!items.empty())
            items += ",";
        items += R"({"id":)" + std::to_string(id) + R"(,"title":")" + titlePrefix + kinds[kind] + " "
            + std::to_string(id) + R"(","meeting_date":"2021-03-09"})";
    }
    return R"({"total":)" + std::to_string(total) + R"(,"page":)" + std::to_string(number)
        + R"(,"per_page":200,"items":[)" + items + "]}";
}

const std::string kStatus
    = R"({"news":{"tower_live":true},"reelhaven":{"tapes":950,"markets":[{"slug":"ridge","name":"Ridgefield, CT","tapes":12}]}})";

bool waitFor(const std::function<bool()> &pred, int ms = 60000)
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
void settle()
{
    QTest::qWait(150);
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hub->reset();
        store = std::make_unique<Store>(nullptr);
    }
    void TearDown() override { hub->releaseAll(); }

    void refreshAndWait()
    {
        store->refresh();
        ASSERT_TRUE(waitFor([&] { return !store->isLoading(); }));
    }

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
    EXPECT_EQ(store->status().news.hlsURL, QStringLiteral("/live/news/index.m3u8"));
    settle();
    EXPECT_TRUE(hub->takeRequests().empty()); // no request of its own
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
    EXPECT_EQ(box.data(CoversModel::CoverRole).value<VHSCover>().spineTitle, QStringLiteral("June"));
    EXPECT_EQ(
        box.data(CoversModel::TapeRole).value<Tape>().title, QStringLiteral("Harbor Commission - June"));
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
    EXPECT_EQ(resets.count(), 0); // the shelves on screen are not rebuilt

    hub->takeRequests();
    store->loadTapes();
    settle();
    EXPECT_EQ(store->lastErrorText(), QStringLiteral("The hub answered 500.")); // loadTapes leaves it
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
    EXPECT_EQ(store->marketTapeCount(), 12); // from the catalogue summary
    ASSERT_TRUE(waitFor([&] { return titles(*store) == QStringList{"Ridgefield Council"}; }));
    // the market's page replaces the shelves in one reset
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(store->shelvesModel()->count(), 1);
    EXPECT_EQ(store->shelvesModel()->covers(0)->tape(0).title, QStringLiteral("Ridgefield Council"));
    settle();
    EXPECT_EQ(
        hub->takeRequests(), (std::vector<std::string>{"/api/tv/tapes?page=1&per_page=200&market=ridge"}));

    store->setMarket(QStringLiteral("ridge"));
    settle();
    EXPECT_TRUE(hub->takeRequests().empty());
    EXPECT_EQ(market.count(), 1);

    store->setMarket(QStringLiteral("nowhere"));
    ASSERT_TRUE(waitFor([&] { return store->tapes().size() == 2; }));
    EXPECT_EQ(store->marketTapeCount(), 2); // not in the summary: the loaded tapes

    store->setMarket(QString());
    ASSERT_TRUE(waitFor([&] { return store->tapes().size() == 3; }));
    EXPECT_EQ(store->marketTapeCount(), 950);
    settle();
    EXPECT_EQ(hub->takeRequests(),
        (std::vector<std::string>{
            "/api/tv/tapes?page=1&per_page=200&market=nowhere", "/api/tv/tapes?page=1&per_page=200"}));
}

TEST_F(StoreTest, OverlappingLoadsKeepTheChosenMarket)
{
    hub->setTapes("slow", {200, page({{1, "Slow Market Council"}})});
    hub->setTapes("fast", {200, page({{2, "Fast Market Council"}})});
    hub->hold("slow");
    store->setMarket(QStringLiteral("slow"));
    ASSERT_EQ(
        waitForRequests(1), (std::vector<std::string>{"/api/tv/tapes?page=1&per_page=200&market=slow"}));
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
    ASSERT_EQ(waitForRequests(3).size(), 3); // fast's tapes, status, then fast's tapes held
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
        EXPECT_TRUE(waitFor([&] { return search.state() != QStringLiteral("loading"); }));
        return titles(*search.results());
    };
    hub->setSearch({200, page({{4, "Found"}, {5, "Also found"}})});
    EXPECT_EQ(run(QStringLiteral(" budget ")), (QStringList{"Found", "Also found"}));
    EXPECT_EQ(hub->takeRequests(),
        (std::vector<std::string>{"/api/tv/tapes?page=1&per_page=200&market=ridge&q=budget"}));
    EXPECT_EQ(search.results()->cover(1).title, QStringLiteral("Also found"));

    // a failure is a failure with the hub's message, never an answer of no matches
    hub->setSearch({404, "{}"});
    EXPECT_TRUE(run(QStringLiteral("budget")).isEmpty());
    EXPECT_EQ(search.error(), QStringLiteral("The hub answered 404."));
    hub->setSearch({200, page({{6, "Six"}})});
    EXPECT_EQ(run(QStringLiteral("six")), QStringList{"Six"});
    EXPECT_EQ(search.error(), QString());
    hub->setSearch({200, "not json"});
    EXPECT_TRUE(run(QStringLiteral("budget")).isEmpty());
    EXPECT_EQ(search.error(), QStringLiteral("The hub sent something this app couldn't read."));
    EXPECT_EQ(states,
        (QStringList{"loading", "ready", "loading", "failed", "loading", "ready", "loading", "failed"}));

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
    ASSERT_EQ(waitForRequests(2).size(), 2u); // the newer one, then this one
    search.reset();
    hub->release("slow");
    settle(); // an answer for the gone search would crash or be delivered here
}

TEST_F(StoreTest, ChangesHappenOnTheGuiThread)
{
    hub->setStatus({200, kStatus});
    hub->setTapes("", {200, page({{1, "City Council"}})});
    QThread *gui = QThread::currentThread();
    int wrongThread = 0, changes = 0;
    auto check = [&] {
        ++changes;
        wrongThread += QThread::currentThread() != gui;
    };
    for (auto sig : {&Store::statusChanged, &Store::tapesChanged, &Store::shelvesChanged,
             &Store::isLoadingChanged, &Store::hasLoadedOnceChanged, &Store::marketTapeCountChanged})
        QObject::connect(store.get(), sig, check);
    refreshAndWait();
    EXPECT_GE(changes, 6);
    EXPECT_EQ(wrongThread, 0);
}

// The shelves and what QML reads agree: shelf by shelf the same boxes, each with its tape.
void expectModelsMatch(const Store &store)
{
    const ShelvesModel *model = store.shelvesModel();
    ASSERT_EQ(model->count(), store.shelves().size());
    for (int i = 0; i < model->count(); ++i) {
        const Shelf &shelf = store.shelves()[i];
        EXPECT_EQ(model->index(i).data(ShelvesModel::NameRole).toString(), shelf.name);
        EXPECT_EQ(model->index(i).data(ShelvesModel::CountRole).toInt(), shelf.covers.size());
        EXPECT_EQ(
            model->index(i).data(ShelvesModel::BodiesCaptionRole).toString(), bodiesCaption(shelf.covers));
        const CoversModel *covers = model->covers(i);
        ASSERT_EQ(covers->count(), shelf.covers.size()) << shelf.name.toStdString();
        for (int j = 0; j < covers->count(); ++j) {
            EXPECT_EQ(covers->cover(j), shelf.covers[j]);
            EXPECT_EQ(covers->tape(j).title, shelf.tapesByID.value(shelf.covers[j].id).title);
        }
    }
}

// Pages after the first follow one by one until the hub's total; each only adds rows, so the
// views keep their place, and the shelves end as if the whole list had come at once.
TEST_F(StoreTest, PagesFollowUntilTheTotal)
{
    hub->setTapes("", {200, numberedPage(1, 450)});
    hub->setTapes("@2", {200, numberedPage(2, 450)});
    // the last page repeats tape 3 with a new title: both boxes lead to the newer record
    std::string last = numberedPage(3, 450);
    last.insert(
        last.rfind(']'), R"(,{"id":3,"title":"City Council 3, corrected","meeting_date":"2021-03-09"})");
    hub->setTapes("@3", {200, last});
    hub->hold("@2");
    QSignalSpy resets(store->shelvesModel(), &QAbstractItemModel::modelReset);
    QSignalSpy shelvesAdded(store->shelvesModel(), &QAbstractItemModel::rowsInserted);
    refreshAndWait();
    // the first shelves stand before any later page has arrived
    EXPECT_EQ(store->tapes().size(), 200);
    EXPECT_EQ(store->tapesTotal(), 450);
    ASSERT_EQ(store->shelves().size(), 3);
    QSignalSpy boxesAdded(store->shelvesModel()->covers(0), &QAbstractItemModel::rowsInserted);
    hub->release("@2");
    ASSERT_TRUE(waitFor([&] { return store->tapes().size() == 451; }));
    settle();
    EXPECT_EQ(hub->takeRequests(),
        (std::vector<std::string>{"/api/tv/status", "/api/tv/tapes?page=1&per_page=200",
            "/api/tv/tapes?page=2&per_page=200", "/api/tv/tapes?page=3&per_page=200"}));
    EXPECT_EQ(resets.count(), 1); // the first page only
    EXPECT_EQ(boxesAdded.count(), 2); // page 2, page 3
    EXPECT_EQ(shelvesAdded.count(), 1); // the board shelf, first met on page 2
    EXPECT_EQ(store->shelves(), makeShelves(store->tapes()));
    EXPECT_EQ(store->shelves()[0].tapesByID.size(), 450);
    EXPECT_EQ(store->shelves()[3].tapesByID.size(), 450);
    expectModelsMatch(*store);
    // tape 3's first box, on the council shelf from page 1
    const int councilRow
        = int(std::find_if(store->shelves().cbegin(), store->shelves().cend(), [](const Shelf &s) {
              return s.covers.first().id == 3;
          }) - store->shelves().cbegin());
    ASSERT_LT(councilRow, store->shelves().size());
    const CoversModel *council = store->shelvesModel()->covers(councilRow);
    EXPECT_EQ(council->cover(0).title, QStringLiteral("City Council 3"));
    EXPECT_EQ(council->index(0).data(CoversModel::TapeRole).value<Tape>().title,
        QStringLiteral("City Council 3, corrected"));
    EXPECT_EQ(titles(*store).last(), QStringLiteral("City Council 3, corrected"));
    EXPECT_FALSE(store->lastError());

    // a refresh whose first page is the same keeps every shelf and asks for no more pages
    refreshAndWait();
    settle();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(store->tapes().size(), 451);
    EXPECT_EQ(hub->takeRequests(),
        (std::vector<std::string>{"/api/tv/status", "/api/tv/tapes?page=1&per_page=200"}));
}

// Choosing another market throws away the old market's pages, also one already on its way.
TEST_F(StoreTest, MarketChangeDropsTheOldPages)
{
    hub->setStatus({200, kStatus});
    hub->setTapes("", {200, numberedPage(1, 900)});
    hub->setTapes("@2", {200, numberedPage(2, 900)});
    hub->setTapes("ridge", {200, numberedPage(1, 250, "Ridge ")});
    hub->setTapes("ridge@2", {200, numberedPage(2, 250, "Ridge ")});
    hub->hold("@2");
    refreshAndWait();
    ASSERT_EQ(waitForRequests(3).back(), "/api/tv/tapes?page=2&per_page=200");
    store->setMarket(QStringLiteral("ridge"));
    ASSERT_TRUE(waitFor([&] { return store->tapes().size() == 250; }));
    hub->release("@2");
    settle();
    settle();
    EXPECT_EQ(store->tapes().size(), 250);
    for (const Tape &t : store->tapes())
        ASSERT_TRUE(t.title.startsWith(QStringLiteral("Ridge "))) << t.title.toStdString();
    EXPECT_EQ(hub->takeRequests(),
        (std::vector<std::string>{"/api/tv/tapes?page=1&per_page=200&market=ridge",
            "/api/tv/tapes?page=2&per_page=200&market=ridge"}));
    expectModelsMatch(*store);
}

// A page failing half-way: what arrived stays, without a message (as a failed reload); the
// next refresh goes on from the failed page without rebuilding the shelves.
TEST_F(StoreTest, PageFailingMidWayKeepsWhatArrived)
{
    hub->setTapes("", {200, numberedPage(1, 700)});
    hub->setTapes("@2", {200, numberedPage(2, 700)});
    hub->setTapes("@3", {500, "{}"});
    hub->setTapes("@4", {200, numberedPage(4, 700)});
    QSignalSpy resets(store->shelvesModel(), &QAbstractItemModel::modelReset);
    refreshAndWait();
    ASSERT_EQ(waitForRequests(4).back(), "/api/tv/tapes?page=3&per_page=200");
    settle();
    EXPECT_EQ(store->tapes().size(), 400);
    EXPECT_FALSE(store->lastError());
    EXPECT_EQ(store->offlineNote(), QString());
    EXPECT_TRUE(hub->takeRequests().empty()); // the failed page waits for the back-off

    // an unreadable page is a failure of the same kind
    hub->setTapes("@3", {200, "not json"});
    store->refresh();
    ASSERT_EQ(waitForRequests(3).back(), "/api/tv/tapes?page=3&per_page=200");
    settle();
    EXPECT_EQ(store->tapes().size(), 400);
    EXPECT_FALSE(store->lastError());

    hub->setTapes("@3", {200, numberedPage(3, 700)});
    store->refresh();
    ASSERT_TRUE(waitFor([&] { return store->tapes().size() == 700; }));
    settle();
    EXPECT_EQ(hub->takeRequests(),
        (std::vector<std::string>{"/api/tv/status", "/api/tv/tapes?page=1&per_page=200",
            "/api/tv/tapes?page=3&per_page=200", "/api/tv/tapes?page=4&per_page=200"}));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(store->shelves(), makeShelves(store->tapes()));
    expectModelsMatch(*store);

    // a hub whose pages run dry before its total: paging stops at the empty page
    hub->setTapes("ridge", {200, numberedPage(1, 5000)});
    hub->setTapes("ridge@2", {200, R"({"total":5000,"page":2,"items":[]})"});
    store->setMarket(QStringLiteral("ridge"));
    ASSERT_EQ(waitForRequests(2).back(), "/api/tv/tapes?page=2&per_page=200&market=ridge");
    settle();
    EXPECT_TRUE(hub->takeRequests().empty());
    EXPECT_EQ(store->tapes().size(), 200);
}

// Search results page the same way; the count is the hub's total from the first page on.
TEST_F(StoreTest, SearchPagesAndCountsTheHubsTotal)
{
    TapeSearch search;
    hub->setSearch({200, numberedPage(1, 430)});
    hub->setTapes("?@2", {200, numberedPage(2, 430)});
    hub->setTapes("?@3", {200, numberedPage(3, 430)});
    hub->hold("?@2");
    QSignalSpy resets(search.results(), &QAbstractItemModel::modelReset);
    search.setQuery(QStringLiteral("council"));
    search.run();
    ASSERT_TRUE(waitFor([&] { return search.state() == QStringLiteral("ready"); }));
    EXPECT_EQ(search.results()->count(), 200);
    EXPECT_EQ(search.total(), 430);
    hub->release("?@2");
    ASSERT_TRUE(waitFor([&] { return search.results()->count() == 430; }));
    EXPECT_EQ(search.results()->tape(429).id, 430);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(hub->takeRequests(),
        (std::vector<std::string>{"/api/tv/tapes?page=1&per_page=200&q=council",
            "/api/tv/tapes?page=2&per_page=200&q=council", "/api/tv/tapes?page=3&per_page=200&q=council"}));

    // a newer search drops the pages of the older; a failing page keeps what arrived
    hub->hold("?@2");
    search.run();
    ASSERT_EQ(waitForRequests(2).back(), "/api/tv/tapes?page=2&per_page=200&q=council");
    hub->setSearch({200, page({{7, "Seven"}})});
    search.setQuery(QStringLiteral("seven"));
    search.run();
    ASSERT_TRUE(
        waitFor([&] { return search.results()->count() == 1 && search.state() == QStringLiteral("ready"); }));
    hub->release("?@2");
    settle();
    EXPECT_EQ(titles(*search.results()), QStringList{"Seven"});
    EXPECT_EQ(search.total(), 1);

    hub->setSearch({200, numberedPage(1, 430)});
    hub->setTapes("?@2", {503, "{}"});
    search.run();
    ASSERT_EQ(waitForRequests(3).back(), "/api/tv/tapes?page=2&per_page=200&q=seven");
    settle();
    EXPECT_EQ(search.results()->count(), 200);
    EXPECT_EQ(search.total(), 430);
}

int main(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit()); // never the real user's files
    QCoreApplication app(argc, argv);
    TestHub server;
    server.start();
    hub = &server;
    Settings s;
    s.hub.baseURL = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    Settings::setCurrent(s);

    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    server.stop();
    return rc;
}
