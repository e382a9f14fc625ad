#include "screens/tape/quick/transcriptloader.h"

#include "hub/hubapi.h"
#include "screens/tape/paragraphs.h"
#include "screens/tape/tapetexts.h"
#include "state/qmlrecords.h"

namespace {
const QString kNoTranscript = QStringLiteral("No transcript has been harvested for this tape yet.");
}

void TranscriptLoader::setTape(const QVariantMap &tape)
{
    if (tape == tape_)
        return;
    tape_ = tape;
    emit tapeChanged();
}

QString TranscriptLoader::wordsText() const
{
    return words_ >= 1 ? groupedCount(words_) + QStringLiteral(" words") : QString();
}

void TranscriptLoader::setState(const QString &state, const QString &message)
{
    if (state == state_ && message == message_)
        return;
    state_ = state;
    message_ = message;
    emit stateChanged();
}

void TranscriptLoader::load()
{
    const Tape tape = qmlrecords::tapeFrom(tape_);
    if (!tape.hasTranscript) {
        setState(QStringLiteral("empty"), kNoTranscript);
        return;
    }
    HubAPI::shared().fetchTranscript(this, tape.id, [this](HubResult<TranscriptResult> r) {
        if (!r.ok()) {
            setState(QStringLiteral("empty"),
                     QStringLiteral("Couldn't reach the transcript. ") + r.error().message());
            return;
        }
        const QString trimmed = r.value().text.trimmed();
        if (r.value().status != QLatin1String("archived") || trimmed.isEmpty()) {
            setState(QStringLiteral("empty"), kNoTranscript);
            return;
        }
        words_ = r.value().words;
        emit wordsChanged();
        paragraphs_ = paragraphsOf(trimmed, 420);
        emit paragraphsChanged();
        setState(QStringLiteral("ready"), QString());
    });
}
