// A status body as the hub might send it, through the reader and what the news screen derives.
#include "hub/records.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto status
        = hubread::statusBody(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (status) {
        (void)hubjson::toJson(*status);
        for (const auto &m : status->reelhaven.markets)
            (void)m.shortName();
    }
    return 0;
}
