#pragma once
// Texts of the tape page and the transcript masthead.
#include "hub/records.h"

#include <QLocale>
#include <QString>

// A position as m:ss below an hour, h:mm:ss from an hour; fractions are dropped, never rounded.
QString positionText(double seconds);

// The time left, as "-" and positionText of duration - position (never below zero); just
// "0:00" when nothing whole is left, so the end of a tape reads 0:00, not -0:00.
QString remainingText(double position, double duration);

// The tape page's running time: the real one, once the tape has played ("RUNS " and
// positionText of it, to the nearest second), else the box's derived minutes ("96 MIN").
QString runningTimeText(qint64 derivedMinutes, double realSeconds);

// "—" below one byte, else megabytes ("%.0f MB") or, from 1024 MB, gigabytes ("%.1f GB"),
// followed by " · self-hosted".
QString tapeSizeText(qint64 sizeBytes);

// The first three document titles joined with " · ", then " +N more" for the rest.
QString documentsText(const QList<TapeDocument> &documents);

// The count with the locale's grouping separators; the bare C locale groups as English does.
QString groupedCount(qint64 n, const QLocale &locale = QLocale());
