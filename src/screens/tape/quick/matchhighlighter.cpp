/*
 * Lays colours over given character ranges, and a fixed line height over the blocks, of a document
 * it is handed. The setters return early on an unchanged value, then rerun the pass they affect:
 * matches and current go through rehighlight() to highlightBlock(), line height through
 * applyLineHeight().
 */
#include "screens/tape/quick/matchhighlighter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

MatchHighlighter::MatchHighlighter(QObject *parent) : QSyntaxHighlighter(parent)
{
    // The colours are MEMBER properties without setters, so their notify signal is the hook that
    // recolours the text.
    connect(this, &MatchHighlighter::coloursChanged, this, &QSyntaxHighlighter::rehighlight);
}

void MatchHighlighter::setQuickDocument(QQuickTextDocument *document)
{
    if (document == quickDocument_)
        return;
    // Drops the contentsChange lambda too; otherwise edits in the former document would keep
    // triggering applyLineHeight() on the new one.
    if (QTextDocument *old = QSyntaxHighlighter::document())
        disconnect(old, nullptr, this, nullptr);
    quickDocument_ = document;
    QTextDocument *doc = document ? document->textDocument() : nullptr;
    setDocument(doc);
    if (doc) {
        // New text comes with plain blocks: give them their line height again.
        connect(doc, &QTextDocument::contentsChange, this, [this](int, int, int added) {
            if (added > 0)
                applyLineHeight();
        });
        applyLineHeight();
    }
    emit documentChanged();
}

void MatchHighlighter::setMatches(const QVariantList &matches)
{
    if (matches == matches_)
        return;
    matches_ = matches;
    spans_.clear();
    for (const QVariant &v : matches) {
        const QVariantMap m = v.toMap();
        const qsizetype start = m.value(QStringLiteral("start")).toLongLong();
        const qsizetype length = m.value(QStringLiteral("length")).toLongLong();
        // A missing key reads as 0, so an entry without a length is dropped here.
        if (start >= 0 && length > 0)
            spans_.append({start, length});
    }
    emit matchesChanged();
    rehighlight();
}

void MatchHighlighter::setCurrent(int current)
{
    if (current == current_)
        return;
    current_ = current;
    emit currentChanged();
    rehighlight();
}

void MatchHighlighter::setLineHeight(qreal lineHeight)
{
    if (qFuzzyCompare(lineHeight, lineHeight_))
        return;
    lineHeight_ = lineHeight;
    emit lineHeightChanged();
    applyLineHeight();
}

void MatchHighlighter::applyLineHeight()
{
    QTextDocument *doc = document();
    if (!doc || applying_ || lineHeight_ <= 0)
        return;
    bool done = true;
    for (QTextBlock b = doc->begin(); done && b.isValid(); b = b.next()) {
        const QTextBlockFormat now = b.blockFormat();
        done = now.lineHeightType() == QTextBlockFormat::FixedHeight
            && qFuzzyCompare(now.lineHeight(), lineHeight_);
    }
    if (done)
        return;
    // Merging the format makes the document emit contentsChange, which calls this method again;
    // the flag stops that recursion.
    applying_ = true;
    QTextBlockFormat f;
    f.setLineHeight(lineHeight_, QTextBlockFormat::FixedHeight);
    QTextCursor cursor(doc);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(f);
    applying_ = false;
}

void MatchHighlighter::highlightBlock(const QString &text)
{
    const qsizetype from = currentBlock().position();
    const qsizetype to = from + text.size();
    for (const auto &[start, length] : spans_) {
        // Spans count from the document's start. A block at 100 with 50 characters and a span {90,
        // 20} give a = 100, b = 110, so its units 0 to 10 are coloured.
        const qsizetype a = std::max(start, from), b = std::min(start + length, to);
        if (a >= b)
            continue;
        const bool here = start == current_;
        QTextCharFormat f;
        f.setBackground(here ? currentFill_ : matchFill_);
        f.setForeground(here ? currentInk_ : matchInk_);
        setFormat(int(a - from), int(b - a), f);
    }
}
