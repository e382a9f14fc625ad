/*
 * Turns positions, sizes, counts and document lists into display text. The remaining and the
 * running time both go through positionText, so its clock form and its fallback to zero for
 * unusable numbers apply to them too. Translated wording is looked up in the context "TapeTexts".
 */
#include "screens/tape/tapetexts.h"

#include <QCoreApplication>
#include <cmath>

QString positionText(double seconds)
{
    // Out-of-range values would make the conversion undefined; such positions are never stored.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= 9.2e18)
        seconds = 0;
    const qint64 total = qint64(seconds); // truncates towards zero
    // 3599.9 becomes 3599 and shows as 59:59; 3600 shows as 1:00:00.
    if (total < 3600)
        return QString::asprintf("%lld:%02lld", (long long)(total / 60), (long long)(total % 60));
    return QString::asprintf("%lld:%02lld:%02lld", (long long)(total / 3600), (long long)(total % 3600 / 60),
        (long long)(total % 60));
}

QString remainingText(double position, double duration)
{
    const double left = duration - position;
    // A NaN difference fails the comparison and counts as zero.
    const QString text = positionText(left > 0 ? left : 0);
    // The text is compared, not the number: 0.4 seconds left already reads 0:00 and must get no
    // minus sign.
    return text == QLatin1String("0:00") ? text : QLatin1Char('-') + text;
}

QString runningTimeText(qint64 derivedMinutes, double realSeconds)
{
    // Half a second is the least that rounds up to 1, so a real time never reads 0:00.
    if (std::isfinite(realSeconds) && realSeconds >= 0.5 && realSeconds < 9.2e18)
        return QCoreApplication::translate("TapeTexts", "RUNS %1").arg(positionText(std::round(realSeconds)));
    return QCoreApplication::translate("TapeTexts", "%1 MIN").arg(derivedMinutes > 0 ? derivedMinutes : 0);
}

QString tapeSizeText(qint64 sizeBytes)
{
    if (sizeBytes < 1)
        return QStringLiteral("\u2014");
    // 1073741824 bytes make 1024 MB and show as 1.0 GB; one byte less stays in megabytes.
    const double mb = double(sizeBytes) * (1.0 / 1048576.0);
    // The number keeps the C form (a point, no grouping) whatever the language.
    if (mb >= 1024)
        return QCoreApplication::translate("TapeTexts", "%1 GB \u00B7 self-hosted")
            .arg(QString::asprintf("%.1f", mb / 1024));
    return QCoreApplication::translate("TapeTexts", "%1 MB \u00B7 self-hosted")
        .arg(QString::asprintf("%.0f", mb));
}

QString documentsText(const QList<TapeDocument> &documents)
{
    QStringList titles;
    // Five documents give three titles and " +2 more".
    for (qsizetype i = 0; i < documents.size() && i < 3; ++i)
        titles.append(documents[i].title);
    QString text = titles.join(QStringLiteral(" \u00B7 "));
    // A count worked out apart: lupdate stalls on arithmetic inside the call.
    if (const int more = int(documents.size()) - 3; more > 0)
        text += QCoreApplication::translate("TapeTexts", " +%n more", nullptr, more);
    return text;
}

QString groupedCount(qint64 n, const QLocale &locale)
{
    // The C locale leaves out group separators, so 12345 would otherwise come out without its
    // comma.
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
    return locale.toString(n);
}
