// One tape record through the reader and the cover derivation.
#include "covers/cover.h"
#include "hub/records.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto tape
        = hubread::tapeBody(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (tape) {
        (void)hubjson::toJson(*tape);
        (void)coverjson::toJson(makeCover(*tape));
    }
    return 0;
}
