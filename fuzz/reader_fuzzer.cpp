// One hub body reader per target: whatever the bytes, reading and printing the record must not
// crash, leak or hit undefined behaviour.
#include "hub/records.h"

#include <QJsonDocument>
#include <cstdint>
#include <cstdlib>

namespace {

// An empty optional means the reader refused the bytes, which is a fine outcome. A record that was
// read must print as some JSON; abort() turns an empty result into a crash the fuzzer can report.
template <class T>
void check(const std::optional<T> &record)
{
    if (!record)
        return;
    const QByteArray printed = QJsonDocument(hubjson::toJson(*record)).toJson(QJsonDocument::Compact);
    if (printed.isEmpty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Wraps the fuzzer's buffer without copying it, so body must not outlive this call, and no
    // zero byte is promised after the last one.
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
#if defined(FUZZ_RECORD_status)
    check(hubread::statusBody(body));
#elif defined(FUZZ_RECORD_page)
    const auto page = hubread::pageBody(body);
    check(page);
    if (page)
        for (const Tape &t : page->items)
            (void)qHash(t), (void)t.market.shortName();
#elif defined(FUZZ_RECORD_tape)
    const auto tape = hubread::tapeBody(body);
    check(tape);
    if (tape) {
        (void)tape->market.shortName();
        (void)qHash(tape->market);
        for (const TapeDocument &d : tape->documents)
            (void)qHash(d);
    }
#elif defined(FUZZ_RECORD_transcript)
    check(hubread::transcriptBody(body));
#endif
    // Zero for refused bytes as well: libFuzzer reads -1 as a request to keep the input out of the
    // corpus.
    return 0;
}
