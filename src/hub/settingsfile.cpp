// The file is small and read whole; keys are matched as Settings::load reads them (trimmed, the
// part before the first '='), so a key written twice by hand is set on every line it has.
#include "hub/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

// Blank lines, comments, section headings and lines with no text before '=' give an empty key.
// write() refuses empty keys, so such lines match no change and stay as they are.
QString lineKey(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u'#') || t.startsWith(u';') || t.startsWith(u'['))
        return {};
    const qsizetype eq = t.indexOf(u'=');
    return eq <= 0 ? QString() : t.left(eq).trimmed();
}

bool oneLine(const QString &s)
{
    return !s.contains(u'\n') && !s.contains(u'\r');
}

} // namespace

std::optional<QString> settingsfile::write(const QString &path, const QList<Change> &changes)
{
    // Every change is checked before the file is opened, so one bad key or value means none of
    // them is applied.
    for (const Change &c : changes) {
        const QString &key = c.first;
        // lineKey() returns trimmed keys, so a key with outer spaces would never match its own
        // line and would be appended again at each write.
        if (key.isEmpty() || key.contains(u'=') || key.startsWith(u'#') || key.startsWith(u';')
            || key.startsWith(u'[') || key.trimmed() != key || !oneLine(key)
            || (c.second && !oneLine(*c.second)))
            return QStringLiteral("The setting %1 can't be written to a settings file.").arg(key);
    }

    QStringList lines;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringLiteral("%1 can't be read: %2.").arg(path, old.errorString());
        // The closing line break leaves an empty last piece: "a=1\n" splits into "a=1" and "".
        // Dropping it keeps the file from growing by a blank line at each write.
        lines = QString::fromUtf8(old.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }

    for (const Change &c : changes) {
        bool placed = false;
        // The index moves on only past a line that stays, since removeAt() brings the next line to
        // the same index.
        for (qsizetype i = 0; i < lines.size();) {
            if (lineKey(lines[i]) != c.first) {
                ++i;
                continue;
            }
            if (c.second) {
                lines[i] = c.first + u'=' + *c.second;
                placed = true;
                ++i;
            } else {
                lines.removeAt(i);
            }
        }
        if (c.second && !placed)
            lines << c.first + u'=' + *c.second;
    }

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("The folder of %1 can't be made.").arg(path);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return QStringLiteral("%1 can't be written: %2.").arg(path, out.errorString());
    // With the last line removed the file becomes empty, not a lone line break.
    const QByteArray data = lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8();
    if (out.write(data) != data.size() || !out.commit())
        return QStringLiteral("%1 can't be written: %2.").arg(path, out.errorString());
    return std::nullopt;
}
