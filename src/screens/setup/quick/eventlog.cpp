/*
 * Hooks into Qt's logging at two points. filter() switches info on for the watched categories and
 * notes whether it was off before; handler() then picks out what the diagnostics page needs and
 * passes a message on unless it was enabled for this log alone. The accessors hand out copies
 * under the mutex the handler takes, as messages can come from several threads.
 */
#include "eventlog.h"

#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <cstdio>
#include <deque>

namespace {

QMutex lock;
std::deque<eventlog::Entry> kept;
QString cecLine, gamepadLine, decoderLine;
QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// The categories whose info lines we read although the rules leave them off.
QHash<QString, bool> infoOnlyForUs;

bool watched(const char *category)
{
    return qstrcmp(category, "quillbay.input") == 0 || qstrcmp(category, "quillbay.player") == 0;
}

void filter(QLoggingCategory *category)
{
    // The earlier filter goes first, so that isInfoEnabled() below still tells what the logging
    // rules decided before info is forced on.
    if (previousFilter)
        previousFilter(category);
    if (!watched(category->categoryName()))
        return;
    QMutexLocker l(&lock);
    infoOnlyForUs.insert(QString::fromLatin1(category->categoryName()), !category->isInfoEnabled());
    category->setEnabled(QtInfoMsg, true);
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const char *category = context.category ? context.category : "default";
    bool forward = true;
    {
        QMutexLocker l(&lock);
        if (type == QtInfoMsg && watched(category)) {
            forward = !infoOnlyForUs.value(QString::fromLatin1(category), false);
            if (message.startsWith(QLatin1String("cec: ")))
                cecLine = message.mid(5);
            else if (message.startsWith(QLatin1String("gamepads: ")))
                gamepadLine = message.mid(10);
            else if (message.startsWith(QLatin1String("decoder ")))
                decoderLine = message.mid(8);
        }
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
            kept.push_front({QDateTime::currentDateTime(),
                QString::fromLatin1(category) + QStringLiteral(": ") + message});
            // New entries go in at the front, so the oldest fall off the back: a 51st pushes out
            // one.
            while (kept.size() > size_t(eventlog::kKept))
                kept.pop_back();
        }
    }
    // The mutex is free again here, so the earlier handler doesn't run while it is held.
    if (!forward)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void eventlog::install()
{
    previousHandler = qInstallMessageHandler(handler);
    previousFilter = QLoggingCategory::installFilter(filter);
}

QList<eventlog::Entry> eventlog::warnings()
{
    QMutexLocker l(&lock);
    return QList<Entry>(kept.cbegin(), kept.cend());
}

QString eventlog::cec()
{
    QMutexLocker l(&lock);
    return cecLine;
}

QString eventlog::gamepads()
{
    QMutexLocker l(&lock);
    return gamepadLine;
}

QString eventlog::decoder()
{
    QMutexLocker l(&lock);
    return decoderLine;
}
