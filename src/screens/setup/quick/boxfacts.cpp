/*
 * Gathers the box's diagnostics into one map of ready-made text and a list of warnings. facts()
 * joins what other modules keep (the hub contact record, the event log, the settings) with what it
 * reads from /proc and the network interfaces at that moment. The helpers before it turn times,
 * durations and /proc fields into text or numbers. Nothing is kept between calls except the
 * program's start time.
 */
#include "boxfacts.h"

#include "eventlog.h"
#include "hub/hubapi.h"
#include "hub/hubcontact.h"
#include "hub/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QNetworkInterface>
#include <QRegularExpression>

namespace {

// Set while the program's statics are initialised, so the uptime counts from loading; a restart
// through execv runs this again and the count begins anew.
const QDateTime g_started = QDateTime::currentDateTime();

QString ago(const QDateTime &when)
{
    if (!when.isValid())
        return BoxFacts::tr("never");
    // A time ahead of the present, as after the clock was set back, counts as 0 s ago.
    const qint64 s = std::max<qint64>(0, when.secsTo(QDateTime::currentDateTime()));
    const QString clock = QLocale().toString(when.time(), QStringLiteral("HH:mm:ss"));
    if (s < 60)
        return BoxFacts::tr("%1, %2 s ago").arg(clock).arg(s);
    if (s < 3600)
        return BoxFacts::tr("%1, %2 min ago").arg(clock).arg(s / 60);
    // From an hour on the date goes with the time, as the clock alone could mean another day; 9000
    // s gives 2 h.
    return BoxFacts::tr("%1, %2 h ago").arg(QLocale().toString(when, QLocale::ShortFormat)).arg(s / 3600);
}

// Two units at most, the rest cut off: 5400 s is 1 h 30 min, 93784 s is 1 d 2 h.
QString span(qint64 s)
{
    if (s < 3600)
        return BoxFacts::tr("%1 min").arg(s / 60);
    if (s < 86400)
        return BoxFacts::tr("%1 h %2 min").arg(s / 3600).arg(s % 3600 / 60);
    return BoxFacts::tr("%1 d %2 h").arg(s / 86400).arg(s % 86400 / 3600);
}

// A field of a /proc file in kB ("VmRSS:   123 kB").
qint64 procKiB(const char *path, const char *field)
{
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The colon keeps a longer field name with the same beginning from matching. In the example
    // above, 123 kB is left after the name is cut, and the part before the space gives 123.
    const QByteArray want = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(want))
            return line.mid(want.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

QStringList addresses()
{
    QStringList out;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries())
            out << i.humanReadableName() + u' ' + e.ip().toString();
    }
    return out;
}

} // namespace

QVariantMap BoxFacts::facts() const
{
    const hubcontact::Facts hub = hubcontact::facts();
    QVariantList warnings;
    for (const eventlog::Entry &e : eventlog::warnings())
        warnings << QVariantMap{
            {QStringLiteral("when"), QLocale().toString(e.when.time(), QStringLiteral("HH:mm:ss"))},
            {QStringLiteral("text"), e.text}};
    // Stays 0 if the file can't be read. The first number is the seconds since boot: 12345.67 is
    // cut to 12345 and shown as 3 h 25 min.
    double boxUp = 0;
    {
        QFile f(QStringLiteral("/proc/uptime"));
        if (f.open(QIODevice::ReadOnly))
            boxUp = f.readAll().split(' ').value(0).toDouble();
    }
    const qint64 rss = procKiB("/proc/self/status", "VmRSS");
    const qint64 total = procKiB("/proc/meminfo", "MemTotal"),
                 available = procKiB("/proc/meminfo", "MemAvailable");
    const QString decoder = eventlog::decoder();
    // User name and password are taken out of the hub's address before it is shown.
    return {
        {QStringLiteral("version"), QCoreApplication::applicationVersion()},
        {QStringLiteral("hub"), HubAPI::baseURL().toDisplayString(QUrl::RemoveUserInfo)},
        {QStringLiteral("caFile"), Settings::current().hub.caFile},
        {QStringLiteral("lastAnswer"), ago(hub.lastAnswer)},
        {QStringLiteral("lastError"), ago(hub.lastError)},
        {QStringLiteral("errorText"),
            hub.error.isEmpty() ? QString() : hub.errorAddress + QStringLiteral(": ") + hub.error},
        {QStringLiteral("addresses"), addresses().join(QStringLiteral(" \u00b7 "))},
        {QStringLiteral("decoder"),
            decoder.isEmpty()                                   ? tr("not known until a picture has played")
                : decoder.startsWith(QLatin1String("software")) ? decoder
                                                                : tr("hardware, %1").arg(decoder)},
        {QStringLiteral("cec"), eventlog::cec().isEmpty() ? tr("not started") : eventlog::cec()},
        {QStringLiteral("gamepads"), eventlog::gamepads().isEmpty() ? tr("none seen") : eventlog::gamepads()},
        {QStringLiteral("uptime"),
            tr("this program %1 \u00b7 the box %2")
                .arg(span(g_started.secsTo(QDateTime::currentDateTime())), span(qint64(boxUp)))},
        {QStringLiteral("memory"),
            tr("this program %1 MiB \u00b7 the box %2 of %3 MiB free")
                .arg(rss / 1024)
                .arg(available / 1024)
                .arg(total / 1024)},
        {QStringLiteral("warnings"), warnings},
    };
}
