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

void TranscriptLoader::setSearched(const QString &searched)
{
    if (searched == searched_)
        return;
    searched_ = searched;
    emit searchedChanged();
    findMatches();
}

void TranscriptLoader::findMatches()
{
    QList<TextMatch> found = matchesIn(paragraphs_, searchWords(searched_));
    if (found == matches_)
        return;
    matches_ = std::move(found);
    emit matchesChanged();
}

QVariantMap TranscriptLoader::match(int i) const
{
    if (i < 0 || i >= matches_.size())
        return {};
    const TextMatch &m = matches_[i];
    return {{QStringLiteral("passage"), m.passage},
            {QStringLiteral("start"), qint64(m.start)},
            {QStringLiteral("length"), qint64(m.length)}};
}

int TranscriptLoader::firstMatchOf(int passage) const
{
    const int i = ::nextMatch(matches_, passage, -1);
    return i >= 0 && matches_[i].passage == passage ? i : -1;
}

QVariantList TranscriptLoader::matchesOf(int passage) const
{
    QVariantList out;
    const int first = firstMatchOf(passage);
    for (int i = first; i >= 0 && i < matches_.size() && matches_[i].passage == passage; ++i)
        out.append(QVariantMap{{QStringLiteral("start"), qint64(matches_[i].start)},
                               {QStringLiteral("length"), qint64(matches_[i].length)}});
    return out;
}

int TranscriptLoader::nextMatch(int passage, int current) const { return ::nextMatch(matches_, passage, current); }

int TranscriptLoader::previousMatch(int passage, int current) const
{
    return ::previousMatch(matches_, passage, current);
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
        findMatches();
        setState(QStringLiteral("ready"), QString());
    });
}
