/*
 * Runs a tape search against the hub page by page: the first answer replaces the results and
 * settles the state, and each later page is requested from the callback of the one before and
 * appended. One request is current at a time, and starting another discards its predecessor.
 */
#include "screens/rental/quick/tapesearch.h"

#include "hub/hubapi.h"

#include <QJSEngine>
#include <utility>

namespace {
// A hub promising more matches than this gets this many shown.
constexpr qint64 kMostResults = 100000;
} // namespace

TapeSearch::TapeSearch(QObject *parent) : QObject(parent)
{
    // The model is a member of this object, so the QML engine must never garbage-collect it.
    QJSEngine::setObjectOwnership(&results_, QJSEngine::CppOwnership);
}

void TapeSearch::setQuery(const QString &query)
{
    if (query == query_)
        return;
    query_ = query;
    emit queryChanged();
}

void TapeSearch::setMarket(const QString &market)
{
    if (market == market_)
        return;
    market_ = market;
    emit marketChanged();
}

void TapeSearch::setState(const QString &state, const QString &error)
{
    // Compared as a pair, so a second failure with a different message is still signalled.
    if (state == state_ && error == error_)
        return;
    state_ = state;
    error_ = error;
    emit stateChanged();
}

void TapeSearch::run()
{
    const QString q = query_.trimmed();
    if (q.isEmpty())
        return;
    // Kept apart from query_, so that retry() repeats the search last run even if the text has
    // been edited since.
    asked_ = q;
    setState(QStringLiteral("loading"));
    fetchPage(q, 1);
}

void TapeSearch::retry()
{
    if (asked_.isEmpty())
        return;
    setState(QStringLiteral("loading"));
    fetchPage(asked_, 1);
}

void TapeSearch::fetchPage(const QString &q, qint64 page)
{
    delete request_;
    auto *request = new QObject(this);
    request_ = request;
    HubAPI::shared().fetchTapes(request, market_.isEmpty() ? std::nullopt : std::optional(market_), q, page,
        200, [this, q, page, request](HubResult<TapePage> r) {
            // Cleared before the deferred delete, so that the next fetchPage() does not delete the
            // object whose callback is still running.
            if (request_ == request)
                request_ = nullptr;
            request->deleteLater();
            const qint64 before = total();
            if (page == 1) {
                // A failed first page empties the list, so old matches do not stand under a new
                // search.
                results_.setTapes(r.ok() ? r.value().items : QList<Tape>());
                total_ = r.ok() ? r.value().total : 0;
                received_ = results_.count();
                if (total() != before)
                    emit totalChanged();
                if (r.ok())
                    setState(QStringLiteral("ready"));
                else
                    setState(QStringLiteral("failed"), r.error().message());
            } else if (r.ok()) {
                results_.appendTapes(r.value().items);
                total_ = r.value().total;
                received_ += r.value().items.size();
                if (total() != before)
                    emit totalChanged();
            } else {
                return; // what arrived stays; the count keeps the hub's total
            }
            // With a total of 450, pages of 200, 200 and 50 arrive and the chain ends at 450. An
            // empty page ends it too, or a total larger than what the hub delivers would keep it
            // asking.
            if (r.ok() && !r.value().items.isEmpty() && received_ < total_ && received_ < kMostResults)
                fetchPage(q, page + 1);
        });
}
