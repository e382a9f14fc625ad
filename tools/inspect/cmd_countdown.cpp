// countdown NEXT_BROADCAST NOW: what the standby card's clock shows at NOW.
#include "command.h"

#include "screens/news/countdowntext.h"

#include <cstdio>

// Turns the two arguments into one line of clock text: NOW is parsed here and refused with status
// 2 if unreadable, while NEXT_BROADCAST goes to countdownText as raw text, so nothing here checks
// it.
static int run(const QStringList &args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quillbay-inspect countdown NEXT_BROADCAST NOW\n");
        return 2;
    }
    const auto now = broadcastTarget(args.at(1));
    if (!now) {
        std::fprintf(stderr, "quillbay-inspect: NOW must be an RFC 3339 date-time with a zone, got %s\n",
            qPrintable(args.at(1)));
        return 2;
    }
    std::printf("%s\n", countdownText(args.at(0), *now).toUtf8().constData());
    return 0;
}

static const RegisterCommand reg{
    "countdown", "countdown NEXT_BROADCAST NOW   (the standby clock at NOW, RFC 3339)", &run};
