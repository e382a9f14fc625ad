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
inline qsizetype characterCount(const QString &text)
{
    return textutil::graphemeCount(text);
}

// Seconds for one pass of a text of n characters: n ÷ 11, never under 24.
double crawlPeriod(qsizetype n);

// Seconds since 2001-01-01 00:00:00 UTC.
double secondsSinceReferenceDate(qint64 msecsSinceEpoch);

// The crawl is an endless stream of copies of separator + text, each `unit` points wide (its
// drawn width), moving right to left at 2w / period points a second. The offset is where the
// copy at the band's left edge starts, in (-unit, 0]; the next copies follow every `unit`.
// t is seconds since the reference date, so two crawls with the same text and width agree.
double crawlOffset(double w, double period, double unit, double t);

// The crawl for viewers who asked for less motion: it holds still and jumps once every
// kTickerStepSeconds, at half the crawl's speed on average, so every line still passes.
inline constexpr double kTickerStepSeconds = 4;
double steppedCrawlOffset(double w, double period, double unit, double t);

// Copies that keep a band of width w covered at every offset: ceil(w / unit) + 1.
int crawlCopies(double w, double unit);
