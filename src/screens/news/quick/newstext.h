#pragma once
// The news channel's texts and crawl motion, for QML.
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class NewsText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // What stands between the ticker's lines, and between one pass and the next.
    Q_PROPERTY(QString separator READ separator CONSTANT)
public:
    explicit NewsText(QObject *parent = nullptr) : QObject(parent) { }

    // The countdown at this moment: {counting, clock, when, hasTarget}.
    Q_INVOKABLE QVariantMap countdown(const QString &nextBroadcast, const QString &label) const;
    Q_INVOKABLE QString tickerText(const QStringList &lines) const;
    Q_INVOKABLE double crawlPeriod(const QString &text) const;
    QString separator() const;
    // Where the copy (separator + text, `unit` wide) at the band's left edge starts now, in a
    // band of width w; and how many copies keep that band covered.
    Q_INVOKABLE double crawlOffset(double w, double period, double unit) const;
    Q_INVOKABLE int crawlCopies(double w, double unit) const;
    // The same, holding still between steps (reduced motion).
    Q_INVOKABLE double steppedCrawlOffset(double w, double period, double unit) const;
};
