#pragma once
// The ticker crawl's text and motion.
#include "common/textutil.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

inline const QString kTickerSeparator = QStringLiteral("   ·   ");

// The lines joined by the separator, or the fixed station line ending in the hub's host
// in capitals when there are none.
QString tickerText(const QStringList &lines, const QString &hubHost);

// User-perceived characters.
inline qsizetype characterCount(const QString &text) { return textutil::graphemeCount(text); }

// Seconds for one pass of a text of n characters: n ÷ 11, never under 24.
double crawlPeriod(qsizetype n);

// Seconds since 2001-01-01 00:00:00 UTC.
double secondsSinceReferenceDate(qint64 msecsSinceEpoch);

// The text's left edge in a band of width w at time t (seconds since the reference date):
// from w at the start of each period to -w at its end.
double crawlOffset(double w, double period, double t);
