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

QList<TunerStation> tunerStations(const NewsStatus &news);
