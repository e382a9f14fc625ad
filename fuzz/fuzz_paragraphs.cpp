// Raw text (any bytes, read as UTF-8) into passages; the first byte picks a small target so
// the joining rule is exercised as well as the splitting.
#include "screens/tape/paragraphs.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype target = data[0] % 64;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QStringList passages = paragraphsOf(text, target);
    for (qsizetype i = 0; i + 1 < passages.size(); ++i)
        if (graphemeCount(passages[i]) < target)
            __builtin_trap();   // every passage but the last reaches the target
    return 0;
}
