#include "screens/rental/quick/tapesearch.h"

#include "hub/hubapi.h"

#include <QJSEngine>
#include <utility>

TapeSearch::TapeSearch(QObject *parent) : QObject(parent)
{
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

void TapeSearch::setState(const QString &state)
{
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged();
}

void TapeSearch::run()
{
    const QString q = query_.trimmed();
    if (q.isEmpty())
        return;
    delete request_;
    request_ = new QObject(this);
    setState(QStringLiteral("loading"));
    HubAPI::shared().fetchTapes(request_, market_.isEmpty() ? std::nullopt : std::optional(market_), q, 1, 200,
                                [this](HubResult<TapePage> r) {
                                    std::exchange(request_, nullptr)->deleteLater();
                                    // A failure looks like no match.
                                    results_.setTapes(r.ok() ? r.value().items : QList<Tape>());
                                    setState(QStringLiteral("ready"));
                                });
}
