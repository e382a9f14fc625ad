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
public:
    explicit NewsText(QObject *parent = nullptr) : QObject(parent) {}

    // The countdown at this moment: {counting, clock, when, hasTarget}.
    Q_INVOKABLE QVariantMap countdown(const QString &nextBroadcast, const QString &label) const;
    Q_INVOKABLE QString tickerText(const QStringList &lines) const;
    Q_INVOKABLE double crawlPeriod(const QString &text) const;
    // The text's left edge now, in a band of width w.
    Q_INVOKABLE double crawlOffset(double w, double period) const;
};
