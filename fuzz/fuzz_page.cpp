// A tape page body through the reader, then every cover and the shelves made of them.
#include "covers/cover.h"
#include "hub/records.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto page
        = hubread::pageBody(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!page)
        return 0;
    (void)hubjson::toJson(*page);
    const QList<Shelf> shelves = makeShelves(page->items);
    for (const Shelf &s : shelves) {
        (void)bodiesCaption(s.covers);
        (void)yearSpan(s.covers);
        (void)coverjson::shelfSummary(s);
    }
    return 0;
}
