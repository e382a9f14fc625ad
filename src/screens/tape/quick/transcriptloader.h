#pragma once
// Fetches a tape's transcript and cuts it into passages. Owned by the reader, so closing the
// reader cancels the request. Given the words of the search that led to the tape, it also finds
// them in the passages (as the hub's search matched them) for the reader to highlight and step to.
#include "hub/records.h"
#include "screens/tape/transcriptmatch.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TranscriptLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tape tape READ tape WRITE setTape NOTIFY tapeChanged)
    // "loading", "empty" (see message) or "ready" (see paragraphs)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(QStringList paragraphs READ paragraphs NOTIFY paragraphsChanged)
    // "12,345 words" in the viewer's locale; empty when the hub counts no words
    Q_PROPERTY(QString wordsText READ wordsText NOTIFY wordsChanged)
    // the search text that led to the tape; empty for none
    Q_PROPERTY(QString searched READ searched WRITE setSearched NOTIFY searchedChanged)
    // how many searched words the passages hold
    Q_PROPERTY(int matchCount READ matchCount NOTIFY matchesChanged)
public:
    using QObject::QObject;

    const Tape &tape() const { return tape_; }
    void setTape(const Tape &);
    QString state() const { return state_; }
    QString message() const { return message_; }
    QStringList paragraphs() const { return paragraphs_; }
    QString wordsText() const;
    QString searched() const { return searched_; }
    void setSearched(const QString &);
    int matchCount() const { return int(matches_.size()); }

    Q_INVOKABLE void load();

    // Match i as {passage, start, length} (UTF-16 offsets into the passage); empty when there
    // is no match i.
    Q_INVOKABLE QVariantMap match(int i) const;
    // The matches of one passage as a list of {start, length}, and the index of its first one.
    Q_INVOKABLE QVariantList matchesOf(int passage) const;
    Q_INVOKABLE int firstMatchOf(int passage) const;
    // See nextMatch() and previousMatch(): -1 when there is none that way.
    Q_INVOKABLE int nextMatch(int passage, int current) const;
    Q_INVOKABLE int previousMatch(int passage, int current) const;

signals:
    void tapeChanged();
    void stateChanged();
    void paragraphsChanged();
    void wordsChanged();
    void searchedChanged();
    void matchesChanged();

private:
    void setState(const QString &state, const QString &message);
    void findMatches();

    Tape tape_;
    QString state_ = QStringLiteral("loading");
    QString message_;
    QStringList paragraphs_;
    qint64 words_ = 0;
    QString searched_;
    QList<TextMatch> matches_;
};
