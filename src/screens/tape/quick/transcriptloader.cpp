/*
 * Fetches a tape's transcript, cuts it into passages and keeps the list of search matches in them.
 * That list is rebuilt by findMatches() whenever the searched text or the passages change, and the
 * match methods only read it, by index or by passage.
 */
#include "screens/tape/quick/transcriptloader.h"

#include "hub/hubapi.h"
#include "screens/tape/paragraphs.h"
#include "screens/tape/tapetexts.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
QString noTranscript()
{
    return QCoreApplication::translate(
        "TranscriptLoader", "No transcript has been harvested for this tape yet.");
}
} // namespace

void TranscriptLoader::setTape(const Tape &tape)
{
    if (sameRecord(tape, tape_))
        return;
    tape_ = tape;
    emit tapeChanged();
}

QString TranscriptLoader::wordsText() const
{
    // The number of words picks the form; the count itself is grouped the locale's way.
    if (words_ < 1)
        return QString();
    // The plural argument is an int, so larger counts are capped for choosing the form: 5000000000
    // picks it as 1000000000, while the text still shows the full count.
    const int forms = int(std::min<qint64>(words_, 1000000000));
    return QCoreApplication::translate("TranscriptLoader", "%1 words", nullptr, forms)
        .arg(groupedCount(words_));
}

void TranscriptLoader::setState(const QString &state, const QString &message)
{
    // The message is compared too, so going from one "empty" reason to another still notifies.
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
    // A changed search text that hits the same places sends no signal.
    if (found == matches_)
        return;
    matches_ = std::move(found);
    emit matchesChanged();
}

QVariantMap TranscriptLoader::match(int i) const
{
    // An index of -1, as firstMatchOf() gives for no match, yields an empty map.
    if (i < 0 || i >= matches_.size())
        return {};
    const TextMatch &m = matches_[i];
    return {{QStringLiteral("passage"), m.passage}, {QStringLiteral("start"), qint64(m.start)},
        {QStringLiteral("length"), qint64(m.length)}};
}

int TranscriptLoader::firstMatchOf(int passage) const
{
    const int i = ::nextMatch(matches_, passage, -1);
    // The match found may lie in another passage, which counts as none here.
    return i >= 0 && matches_[i].passage == passage ? i : -1;
}

QVariantList TranscriptLoader::matchesOf(int passage) const
{
    QVariantList out;
    const int first = firstMatchOf(passage);
    // Relies on the matches of one passage standing next to each other in the list: it starts at
    // the first and stops at the first from elsewhere.
    for (int i = first; i >= 0 && i < matches_.size() && matches_[i].passage == passage; ++i)
        out.append(QVariantMap{{QStringLiteral("start"), qint64(matches_[i].start)},
            {QStringLiteral("length"), qint64(matches_[i].length)}});
    return out;
}

int TranscriptLoader::nextMatch(int passage, int current) const
{
    return ::nextMatch(matches_, passage, current);
}

int TranscriptLoader::previousMatch(int passage, int current) const
{
    return ::previousMatch(matches_, passage, current);
}

void TranscriptLoader::load()
{
    if (!tape_.hasTranscript) {
        setState(QStringLiteral("empty"), noTranscript());
        return;
    }
    HubAPI::shared().fetchTranscript(this, tape_.id, [this](HubResult<TranscriptResult> r) {
        if (!r.ok()) {
            setState(QStringLiteral("empty"),
                QCoreApplication::translate("TranscriptLoader", "Couldn't reach the transcript. %1")
                    .arg(r.error().message()));
            return;
        }
        const QString trimmed = r.value().text.trimmed();
        // Text of nothing but whitespace is treated like a transcript that was never archived.
        if (r.value().status != QLatin1String("archived") || trimmed.isEmpty()) {
            setState(QStringLiteral("empty"), noTranscript());
            return;
        }
        words_ = r.value().words;
        emit wordsChanged();
        paragraphs_ = paragraphsOf(trimmed, 420);
        emit paragraphsChanged();
        // Must follow the new passages, since the old matches point into the previous ones.
        // "ready" is set last, so whoever reacts to it finds words, passages and matches in place.
        findMatches();
        setState(QStringLiteral("ready"), QString());
    });
}
