// quillbay-inspect decode status|page|tape|transcript FILE: what the television reads from a body.
#include "command.h"
#include "hub/hubapi.h"
#include "hub/records.h"

#include <QJsonObject>
#include <cstdio>

namespace {

// Reads a whole body with the hubread reader that the record name selects, then hands the optional
// result to print, which writes one JSON line and returns 0, or writes the unreadable-body message
// and returns 1.
template <class T> int print(const std::optional<T> &record)
{
    if (!record) {
        std::fprintf(stderr, "%s\n", qPrintable(kUnreadableBody));
        return 1;
    }
    printJsonLine(hubjson::toJson(*record));
    return 0;
}

int run(const QStringList &args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quillbay-inspect decode status|page|tape|transcript FILE\n");
        return 2;
    }
    const QString &kind = args[0];
    // Checked before readInput, so a misspelt record returns 2 without opening the file or waiting
    // on standard input.
    if (kind != QLatin1String("status") && kind != QLatin1String("page") && kind != QLatin1String("tape")
        && kind != QLatin1String("transcript")) {
        std::fprintf(stderr,
            "quillbay-inspect decode: unknown record %s (status, page, tape or transcript)\n",
            qPrintable(kind));
        return 2;
    }
    QByteArray body;
    if (!readInput(args[1], body))
        return 1;
    if (kind == QLatin1String("status"))
        return print(hubread::statusBody(body));
    if (kind == QLatin1String("page"))
        return print(hubread::pageBody(body));
    if (kind == QLatin1String("tape"))
        return print(hubread::tapeBody(body));
    // Transcript is what remains of the four names let through above; a fifth name accepted there
    // without its own branch would be read as a transcript.
    return print(hubread::transcriptBody(body));
}

const RegisterCommand reg{
    "decode", "decode status|page|tape|transcript FILE   (- reads standard input)", &run};

} // namespace
