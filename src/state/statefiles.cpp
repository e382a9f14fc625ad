#include "state/statefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace {

Q_LOGGING_CATEGORY(lcState, "quillbay.state", QtWarningMsg)

// Qt 6.4 has no StateLocation; this is the XDG rule: an absolute $XDG_STATE_HOME, else the default.
QString stateHome()
{
    const QString env = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(env))
        return env;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

} // namespace

QString statefiles::resumeFile()
{
    const QString path = stateHome() + QStringLiteral("/quillbay/resume.ini");
    const QString old = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/quillbay/resume.ini");
    if (QFileInfo::exists(path) || !QFileInfo::exists(old))
        return path;
    if (!QDir().mkpath(QFileInfo(path).path())) {
        qCWarning(lcState, "Can't make %s; the resume positions stay in %s",
            qPrintable(QFileInfo(path).path()), qPrintable(old));
        return old;
    }
    // A rename is atomic within one file system; across two, copy and then remove.
    if (QFile::rename(old, path) || (QFile::copy(old, path) && QFile::remove(old))) {
        qCInfo(lcState, "Moved the resume positions from %s to %s", qPrintable(old), qPrintable(path));
        return path;
    }
    if (QFileInfo::exists(path))
        return path; // copied, but the old one could not be removed: the copy is whole
    qCWarning(lcState, "Can't move the resume positions from %s to %s; they stay there", qPrintable(old),
        qPrintable(path));
    return old;
}
