// A transcript body through the reader and into reading passages.
#include "hub/records.h"
#include "screens/tape/paragraphs.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto result = hubread::transcriptBody(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (result) {
        (void)hubjson::toJson(*result);
        (void)paragraphsOf(result->text);
    }
    return 0;
}
