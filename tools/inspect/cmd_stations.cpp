// stations FILE: the tuner stations of a status body's news block, one JSON object a line.
#include "command.h"

#include "hub/hubapi.h"
#include "screens/news/tunerstations.h"

#include <QJsonObject>
#include <cstdio>

// Decodes a full status body, derives the stations from its news block and prints them in the
// order tunerStations returns; an unreadable file or body returns 1, bad usage 2.
static int run(const QStringList &args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: quillbay-inspect stations FILE\n");
        return 2;
    }
    QByteArray body;
    if (!readInput(args.first(), body))
        return 1;
    const auto status = hubread::statusBody(body);
    if (!status) {
        std::fprintf(stderr, "quillbay-inspect: %s\n", kUnreadableBody.toUtf8().constData());
        return 1;
    }
    // An empty list prints nothing and still returns 0, so no output does not mean failure.
    for (const TunerStation &s : tunerStations(status->news))
        printJsonLine(QJsonObject{{QStringLiteral("number"), s.number}, {QStringLiteral("label"), s.label},
            {QStringLiteral("path"), s.path}});
    return 0;
}

static const RegisterCommand reg{
    "stations", "stations FILE   (tuner stations of a status body; - for stdin)", &run};
