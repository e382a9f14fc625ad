#pragma once
// The texts of the standby card's countdown.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// An internet date-time: YYYY-MM-DDTHH:MM:SS followed by Z or a ±HH:MM offset. The zone is
// required. withFraction also accepts a point and digits after the seconds.
std::optional<QDateTime> parseInternetDateTime(const QString &text, bool withFraction);

// The next broadcast as the card reads it: the plain form first, then with fractional
// seconds; empty or unreadable means there is no target.
std::optional<QDateTime> broadcastTarget(const QString &nextBroadcast);

// "HH:MM:SS" under a day, "Nd HH:MM:SS" beyond; remaining is in seconds and above 0.
QString clockText(double remaining);

// The hub's label when it has one, else the target in the viewer's locale (the language setting's,
// else the system's) and time zone.
QString whenText(const QString &label, const QDateTime &target, const QLocale &locale = QLocale());

inline const QString kNoBroadcast = QStringLiteral("no broadcast scheduled");
inline const QString kLastOnSchedule = QStringLiteral("last on the schedule · ");

// What the countdown's first line shows at `now`: the clock text, or kNoBroadcast.
QString countdownText(const QString &nextBroadcast, const QDateTime &now);
