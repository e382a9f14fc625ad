#pragma once
// The one observable application state. Lives on the GUI thread; every property changes there.
#include "covers/cover.h"
#include "hub/records.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

class Store : public QObject {
    Q_OBJECT
    // QML sees records as maps keyed by field name (hubjson / coverjson).
    Q_PROPERTY(QVariantMap status READ statusMap NOTIFY statusChanged)
    // list of tape maps, hub order
    Q_PROPERTY(QVariantList tapes READ tapesList NOTIFY tapesChanged)
    // list of {name, covers: [cover maps], bodiesCaption, yearSpan}
    Q_PROPERTY(QVariantList shelves READ shelvesList NOTIFY shelvesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasLoadedOnce READ hasLoadedOnce NOTIFY hasLoadedOnceChanged)
    // empty when there is no error worth showing
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(QString market READ market WRITE setMarket NOTIFY marketChanged)
    Q_PROPERTY(qint64 marketTapeCount READ marketTapeCount NOTIFY marketTapeCountChanged)

public:
    // settings: where resume positions live; null means the default QSettings of the app.
    explicit Store(QSettings *settings = nullptr, QObject *parent = nullptr);
    ~Store() override;

    const TVStatus &status() const;
    void setStatus(const TVStatus &);
    const QList<Tape> &tapes() const;
    const QList<Shelf> &shelves() const;
    bool isLoading() const;
    bool hasLoadedOnce() const;
    std::optional<QString> lastError() const;
    QString market() const;
    void setMarket(const QString &slug);
    qint64 marketTapeCount() const;

    QVariantMap statusMap() const;
    QVariantList tapesList() const;
    QVariantList shelvesList() const;
    QString lastErrorText() const;

    // The tape behind a cover id among the loaded tapes ({} when unknown).
    Q_INVOKABLE QVariantMap tapeById(qint64 id) const;
    const Tape *findTape(qint64 id) const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadTapes();

    // Searches the chosen market; the result arrives as searchFinished(ticket, tapes).
    Q_INVOKABLE int search(const QString &query);
    // C++ form: done runs on the GUI thread with the page's items (empty on any failure).
    void search(const QString &query, QObject *context, std::function<void(QList<Tape>)> done);

    Q_INVOKABLE double resumePosition(qint64 tapeId) const;
    // Below 60 seconds the entry is removed. Written through to disk before returning;
    // false when the settings file could not be written.
    Q_INVOKABLE bool saveResume(qint64 tapeId, double seconds);
    Q_INVOKABLE bool clearResume(qint64 tapeId);

signals:
    void statusChanged();
    void tapesChanged();
    void shelvesChanged();
    void isLoadingChanged();
    void hasLoadedOnceChanged();
    void lastErrorChanged();
    void marketChanged();
    void marketTapeCountChanged();
    void searchFinished(int ticket, const QVariantList &tapes);
    // a resume position was written or removed
    void resumeChanged(qint64 tapeId);

private:
    void startLoad(std::function<void()> then);
    void setTapes(const QList<Tape> &tapes);
    void setLastError(const std::optional<QString> &error);
    struct Impl;
    std::unique_ptr<Impl> d;
};
