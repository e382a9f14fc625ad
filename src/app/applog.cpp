/*
 * Writes log messages to standard error, in journald's form when that stream is the journal.
 * applog::install() decides this once and keeps the answer in g_journal, which toJournal() and
 * error() read afterwards; until it has run, error() writes the plain form. Under the journal,
 * Qt's messages and the operator's errors both end in writeLines().
 */
#include "app/applog.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcApp, "quillbay.app", QtWarningMsg)

namespace {

bool g_journal = false;

// systemd sets JOURNAL_STREAM to "device:inode" of the stream it connected; a program started
// from a shell of such a service inherits the variable with another standard error.
bool standardErrorIsJournal()
{
    const QByteArray value = qgetenv("JOURNAL_STREAM");
    const qsizetype colon = value.indexOf(':');
    // An unset variable gives -1 here and an empty device part gives 0; neither can name a stream.
    if (colon <= 0)
        return false;
    bool deviceOk = false, inodeOk = false;
    const qulonglong device = value.left(colon).toULongLong(&deviceOk);
    const qulonglong inode = value.mid(colon + 1).toULongLong(&inodeOk);
    struct stat st { };
    return deviceOk && inodeOk && fstat(STDERR_FILENO, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

int priority(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return 7;
    case QtInfoMsg:
        return 6;
    case QtWarningMsg:
        return 4;
    case QtCriticalMsg:
        return 3;
    case QtFatalMsg:
        return 2;
    }
    // Reached only by a value outside the enumeration, which is then logged as info.
    return 6;
}

// One write per message, every line prefixed: journald takes each line as a record of its own.
void writeLines(int level, const QByteArray &head, const QByteArray &text)
{
    // Level 4, head "quillbay.app: " and text "a\nb" give "<4>quillbay.app: a\n<4>quillbay.app:
    // b\n".
    const QByteArray prefix = '<' + QByteArray::number(level) + '>' + head;
    QByteArray out;
    for (const QByteArray &line : text.split('\n'))
        out += prefix + line + '\n';
    const char *p = out.constData();
    qsizetype left = out.size();
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, size_t(left));
        // An interrupted write is tried again from the same place and a short one goes on after
        // the bytes taken. On other failures the rest is dropped, as there is nowhere left to
        // report it.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}

void toJournalHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt puts messages logged without a category under "default", which would tell the reader
    // nothing.
    const bool named = context.category && std::strcmp(context.category, "default") != 0;
    writeLines(priority(type), named ? QByteArray(context.category) + ": " : QByteArray(), message.toUtf8());
}

} // namespace

void applog::install()
{
    g_journal = standardErrorIsJournal();
    if (g_journal)
        qInstallMessageHandler(toJournalHandler);
}

bool applog::toJournal()
{
    return g_journal;
}

void applog::error(const QString &text)
{
    if (g_journal) {
        writeLines(3, "quillbaytv: ", text.toUtf8());
        return;
    }
    std::fprintf(stderr, "quillbaytv: %s\n", qPrintable(text));
}
