#pragma once
// Colours the matched words of a read-only plain-text TextEdit (the document's text is never read
// as markup: only character formats are laid over it) and gives its lines a fixed height, as the
// reader's other passages have.
//
//   TextEdit { id: edit; textFormat: TextEdit.PlainText; readOnly: true; text: passageText }
//   MatchHighlighter { document: edit.textDocument; matches: [{start, length}, ...]; current: 12 }
#include <QColor>
#include <QQuickTextDocument>
#include <QSyntaxHighlighter>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MatchHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ quickDocument WRITE setQuickDocument NOTIFY documentChanged)
    // the matched words, {start, length} in UTF-16 units of the text
    Q_PROPERTY(QVariantList matches READ matches WRITE setMatches NOTIFY matchesChanged)
    // the start of the match the reader stands at; -1 for none here
    Q_PROPERTY(int current READ current WRITE setCurrent NOTIFY currentChanged)
    Q_PROPERTY(QColor matchFill MEMBER matchFill_ NOTIFY coloursChanged)
    Q_PROPERTY(QColor matchInk MEMBER matchInk_ NOTIFY coloursChanged)
    Q_PROPERTY(QColor currentFill MEMBER currentFill_ NOTIFY coloursChanged)
    Q_PROPERTY(QColor currentInk MEMBER currentInk_ NOTIFY coloursChanged)
    // every line this high, in pixels; 0 leaves the font's own
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)
public:
    explicit MatchHighlighter(QObject *parent = nullptr);

    QQuickTextDocument *quickDocument() const { return quickDocument_; }
    void setQuickDocument(QQuickTextDocument *);
    QVariantList matches() const { return matches_; }
    void setMatches(const QVariantList &);
    int current() const { return current_; }
    void setCurrent(int);
    qreal lineHeight() const { return lineHeight_; }
    void setLineHeight(qreal);

signals:
    void documentChanged();
    void matchesChanged();
    void currentChanged();
    void coloursChanged();
    void lineHeightChanged();

protected:
    void highlightBlock(const QString &text) override;

private:
    void applyLineHeight();

    QQuickTextDocument *quickDocument_ = nullptr;
    QVariantList matches_;
    QList<std::pair<qsizetype, qsizetype>> spans_; // matches_ as start, length
    int current_ = -1;
    QColor matchFill_, matchInk_, currentFill_, currentInk_;
    qreal lineHeight_ = 0;
    bool applying_ = false;
};
