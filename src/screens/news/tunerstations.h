#pragma once
// The stations the news channel can tune to: the built-in news station plus the hub's
// extra channels, in strip order.
#include "hub/records.h"

#include <QList>
#include <QObject>
#include <QString>

// A gadget: the tuner strip reads its fields by name (as tunerStation in Quillbay.News).
struct TunerStation {
    Q_GADGET
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString path MEMBER path)
public:
    QString number; // shown on the strip; also the station's identity there
    QString label;
    QString path; // hub path or absolute URL
    bool operator==(const TunerStation &) const = default;
};

QList<TunerStation> tunerStations(const NewsStatus &news);
