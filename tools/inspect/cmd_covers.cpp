// quillbay-inspect covers FILE / shelves FILE: the boxes and shelves a catalogue would get.
// FILE (- for standard input) holds a tape page body, a JSON array of tape objects or one tape.
#include "command.h"
#include "covers/cover.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// Read with the application's own reader. An array is read as a page's item list would be,
// so the same forgiving rules apply (one element that is not a tape object empties it).
std::optional<QList<Tape>> readTapes(const QByteArray &bytes)
{
    const QByteArray body = bytes.trimmed();
    if (body.startsWith('[')) {
        const auto page = hubread::pageBody("{\"items\":" + body + "}");
        if (!page)
            return std::nullopt;
        return page->items;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return std::nullopt;
    if (doc.object().contains(QLatin1String("items"))) {
        const auto page = hubread::pageBody(body);
        return page ? std::optional(page->items) : std::nullopt;
    }
    const auto tape = hubread::tapeBody(body);
    return tape ? std::optional(QList<Tape>{*tape}) : std::nullopt;
}

int load(const char *name, const QStringList &args, QList<Tape> &tapes)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: quillbay-inspect %s FILE\n", name);
        return 2;
    }
    QByteArray bytes;
    if (!readInput(args.first(), bytes))
        return 1;
    const auto read = readTapes(bytes);
    if (!read) {
        std::fprintf(stderr,
            "quillbay-inspect %s: %s holds no tape page, tape list or tape object the app can read\n", name,
            qPrintable(args.first()));
        return 1;
    }
    tapes = *read;
    return 0;
}

int runCovers(const QStringList &args)
{
    QList<Tape> tapes;
    if (const int rc = load("covers", args, tapes))
        return rc;
    for (const Tape &t : tapes)
        printJsonLine(coverjson::toJson(makeCover(t)));
    return 0;
}

int runShelves(const QStringList &args)
{
    QList<Tape> tapes;
    if (const int rc = load("shelves", args, tapes))
        return rc;
    for (const Shelf &s : makeShelves(tapes))
        printJsonLine(coverjson::shelfSummary(s));
    return 0;
}

const RegisterCommand regCovers{
    "covers", "covers FILE    one cover per line (FILE - for standard input)", &runCovers};
const RegisterCommand regShelves{
    "shelves", "shelves FILE   one shelf per line, in order (FILE - for standard input)", &runShelves};

} // namespace
