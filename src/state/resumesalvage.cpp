/*
 * Rescans the raw text of an INI settings file line by line and writes back the resume and
 * duration entries that the parsed settings do not hold as finite numbers. Reading the file
 * directly bypasses the section and quote parsing that can hide such lines.
 */
#include "state/resumesalvage.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <cmath>

void salvageResumeEntries(QSettings &settings)
{
    if (settings.format() != QSettings::IniFormat)
        return;
    QFile file(settings.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Resume entries are short; a file far larger than any real one is not worth scanning.
    const QByteArray text = file.read(8 * 1024 * 1024);
    static const QRegularExpression entry(
        QStringLiteral("^\\s*(resume|duration)\\.tape\\.(-?[0-9]{1,19})\\s*=\\s*"
                       "([-+]?[0-9]+(?:\\.[0-9]*)?(?:[eE][-+]?[0-9]+)?)\\s*$"));
    bool changed = false;
    for (const QByteArray &raw : text.split('\n')) {
        const auto m = entry.match(QString::fromUtf8(raw));
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const double seconds = m.captured(3).toDouble(&ok);
        const bool resume = m.captured(1) == QLatin1String("resume");
        // Resume positions under 60 seconds are skipped, and so are durations that are zero or
        // negative.
        if (!ok || !std::isfinite(seconds) || seconds < (resume ? 60 : 0) || seconds == 0)
            continue;
        const QString key = m.captured(1) + QStringLiteral(".tape.") + m.captured(2);
        // A usable stored value wins over the line in the file. As setValue below makes the key
        // usable, the first of several duplicate lines wins.
        bool stored = false;
        const double current = settings.value(key).toDouble(&stored);
        if (stored && std::isfinite(current))
            continue;
        settings.setValue(key, seconds);
        changed = true;
    }
    if (changed)
        settings.sync();
}
