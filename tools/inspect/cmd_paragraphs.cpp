// quillbay-inspect paragraphs FILE [--target N]: the reader's passages of a transcript text.
#include "command.h"
#include "screens/tape/paragraphs.h"

#include <QJsonValue>
#include <cstdio>

namespace {

// Splits a file's text, taken as UTF-8, into passages and prints each as a JSON string on its own
// line, so line breaks inside a passage stay escaped. The option may stand before or after the
// file.
int run(const QStringList &args)
{
    QString file;
    qsizetype target = 420;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--target")) {
            bool ok = false;
            // With no value after --target, ok stays false, so a trailing "--target" is refused by
            // the same test as "abc" or "0".
            const qlonglong n = i + 1 < args.size() ? args[i + 1].toLongLong(&ok) : 0;
            if (!ok || n < 1) {
                std::fprintf(
                    stderr, "quillbay-inspect paragraphs: --target needs a whole number of at least 1\n");
                return 2;
            }
            target = qsizetype(n);
            // Steps over the value, which would otherwise be taken as the file.
            ++i;
        } else if (file.isNull()) {
            file = a;
        } else {
            std::fprintf(stderr, "usage: quillbay-inspect paragraphs FILE [--target N]\n");
            return 2;
        }
    }
    if (file.isNull()) {
        std::fprintf(stderr, "usage: quillbay-inspect paragraphs FILE [--target N]\n");
        return 2;
    }
    QByteArray bytes;
    if (!readInput(file, bytes))
        return 1;
    for (const QString &p : paragraphsOf(QString::fromUtf8(bytes), target))
        printJsonLine(QJsonValue(p));
    return 0;
}

const RegisterCommand reg{"paragraphs", "paragraphs FILE [--target N]   (FILE - for standard input)", &run};

} // namespace
