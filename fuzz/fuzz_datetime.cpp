// Any text as the next broadcast: the internet date-time reading and the countdown's texts.
#include "screens/news/countdowntext.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QDateTime now = QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc());
    for (bool fraction : {false, true})
        if (const auto t = parseInternetDateTime(text, fraction); t && !t->isValid())
            __builtin_trap(); // a reading is a real moment or nothing
    (void)countdownText(text, now);
    if (const auto target = broadcastTarget(text)) {
        (void)whenText(QString(), *target, QLocale::c());
        const double remaining = double(now.msecsTo(*target)) / 1000.0;
        if (remaining > 0)
            (void)clockText(remaining);
    }
    return 0;
}
