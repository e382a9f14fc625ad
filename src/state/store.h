#pragma once
// The one observable application state, the QML singleton Store. Lives on the GUI thread;
// every property changes there. The program makes one and registers it (setInstance) before
// loading QML; every engine then hands that one to QML.
#include "covers/cover.h"
#include "hub/records.h"
#include "state/shelfmodels.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;
template <class T> class HubResult;

class Store : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TVStatus status READ status NOTIFY statusChanged)
    // the shelves of the loaded tapes: reset by a first page, grown by the pages after it
    Q_PROPERTY(ShelvesModel *shelves READ shelvesModel CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasLoadedOnce READ hasLoadedOnce NOTIFY hasLoadedOnceChanged)
    // empty when there is no error worth showing
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(QString market READ market WRITE setMarket NOTIFY marketChanged)
    Q_PROPERTY(qint64 marketTapeCount READ marketTapeCount NOTIFY marketTapeCountChanged)
    // A quiet line for the rental screen while the hub can't be reached and the shelves shown are the
    // last it gave (kept, or from the cache); empty otherwise.
    Q_PROPERTY(QString offlineNote READ offlineNote NOTIFY offlineNoteChanged)
    // True from a status request the hub did not answer (refused, timed out, no route) until
    // the next status it gives: what the screens show from then on is the last it said.
    Q_PROPERTY(bool hubUnreachable READ hubUnreachable NOTIFY hubUnreachableChanged)

public:
    // No default constructor: QML would use it instead of create().
    explicit Store(QObject *parent);
    // A pointer of any other type does not compile: a QSettings, which the Store took when it
    // kept the resume positions, would otherwise become its parent.
    template <class T> explicit Store(T *) = delete;
    ~Store() override;

    // The instance every engine hands QML from then on (null: none). The caller keeps ownership
    // and keeps it alive for as long as an engine uses it.
    static void setInstance(Store *);
    static Store *instance(); // the registered one, or null
    // The registered instance; without one, a Store of the engine's own, which the engine
    // deletes with itself.
    static Store *create(QQmlEngine *, QJSEngine *);

    const TVStatus &status() const;
    // The one way a status answer comes in, whoever asked for it (the Store itself, the news
    // screen's watch): the status the hub gave, which also ends a spell of it being
    // unreachable, or the hub not answering at all (a transport error). Other errors leave the
    // status as it was.
    void takeStatus(const HubResult<TVStatus> &answer);
    const QList<Tape> &tapes() const;
    const QList<Shelf> &shelves() const;
    ShelvesModel *shelvesModel() const;
    bool isLoading() const;
    bool hasLoadedOnce() const;
    std::optional<QString> lastError() const;
    QString market() const;
    void setMarket(const QString &slug);
    qint64 marketTapeCount() const;
    QString offlineNote() const;
    // Seconds until the next retry after a failed load, by failures in a row: 5, 10, 30, 60,
    // then every 60.
    static int retryDelaySeconds(int failuresInARow);
    // The tapes a market's pages may add up to; a hub promising more gets this many shown.
    static constexpr qsizetype maxTapes = 100000;
    // The hub's count of the shown market's tapes (its page total), 0 before any page.
    qint64 tapesTotal() const;

    QString lastErrorText() const;

    Q_INVOKABLE void refresh();
    // Asks for the status alone, to learn whether the hub is still there; a screen showing the
    // hub's word calls it now and then. Once the hub answers again after it could not be
    // reached, a whole refresh follows.
    Q_INVOKABLE void checkHub();
    bool hubUnreachable() const;
    Q_INVOKABLE void loadTapes();

signals:
    void statusChanged();
    void tapesChanged();
    void shelvesChanged();
    void isLoadingChanged();
    void hasLoadedOnceChanged();
    void lastErrorChanged();
    void marketChanged();
    void marketTapeCountChanged();
    void offlineNoteChanged();
    void hubUnreachableChanged();

private:
    void setStatus(const TVStatus &);
    void setHubUnreachable(bool);
    void startLoad(std::function<void(bool failed)> then);
    void setTapes(const QList<Tape> &tapes, QList<Shelf> shelves);
    // The pages after the first of the shown load, one after another, until the hub's total.
    void loadNextPage();
    void addPage(const QList<Tape> &tapes, QList<Shelf> pageShelves);
    void setOfflineNote(bool on);
    // After a load: a failure schedules the next refresh by the back-off, success stops it.
    void settleRetry(bool failed);
    void setLastError(const std::optional<QString> &error);
    struct Impl;
    std::unique_ptr<Impl> d;
};
