#pragma once
// The stations the news channel can tune to: the built-in news station plus the hub's
// extra channels, in strip order.
#include "hub/records.h"

#include <QList>
#include <QString>
#include <QVariantMap>

struct TunerStation {
    QString number;   // shown on the strip; also the station's identity there
    QString label;
    QString path;     // hub path or absolute URL
    bool operator==(const TunerStation &) const = default;

    QVariantMap toMap() const;
    static TunerStation fromMap(const QVariantMap &);
};

// A station number read as a decimal integer (optional sign, ASCII digits, 64-bit range);
// anything else sorts as 99.
qint64 stationSortKey(const QString &number);

QList<TunerStation> tunerStations(const NewsStatus &news);
