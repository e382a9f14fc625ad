#pragma once
// The search screen's tape search: run() asks the hub for the tapes matching query in market;
// the first page replaces results, the pages after it are added to them one by one until the
// hub's total. A first page the hub fails to give is a failure with the hub's message, never an
// answer of no matches. Owned by the screen, so leaving it cancels the request; a newer run() cancels an
// older one and its pages.
#include "state/shelfmodels.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

class TapeSearch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // the market searched; empty for every market
    Q_PROPERTY(QString market READ market WRITE setMarket NOTIFY marketChanged)
    // "idle" (nothing asked yet), "loading", "ready" (see results) or "failed" (see error)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    // the hub's message when the last search failed, else empty
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    // the tapes of the last answer, each with its cover; empty when the hub failed
    Q_PROPERTY(CoversModel *results READ results CONSTANT)
    // the hub's count of matching tapes, all pages; never below the results that arrived
    Q_PROPERTY(qint64 total READ total NOTIFY totalChanged)
public:
    explicit TapeSearch(QObject *parent = nullptr);

    QString query() const { return query_; }
    void setQuery(const QString &);
    QString market() const { return market_; }
    void setMarket(const QString &);
    QString state() const { return state_; }
    QString error() const { return error_; }
    CoversModel *results() { return &results_; }
    qint64 total() const { return std::max<qint64>(total_, results_.count()); }

    // Searches for query, trimmed; a blank query asks nothing and changes nothing.
    Q_INVOKABLE void run();
    // The last search again (after a failure), whatever the field holds now.
    Q_INVOKABLE void retry();

signals:
    void queryChanged();
    void marketChanged();
    void stateChanged();
    void totalChanged();

private:
    void setState(const QString &, const QString &error = {});
    void fetchPage(const QString &q, qint64 page);

    QString query_, market_;
    QString state_ = QStringLiteral("idle");
    QString error_;
    QString asked_; // the text of the last search
    qint64 total_ = 0;
    qint64 received_ = 0; // items of every page so far
    CoversModel results_;
    QPointer<QObject> request_; // context of the request in flight; deleting it cancels
};
