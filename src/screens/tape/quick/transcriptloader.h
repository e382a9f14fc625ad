#pragma once
// Fetches a tape's transcript and cuts it into passages. Owned by the reader, so closing the
// reader cancels the request.
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TranscriptLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap tape READ tape WRITE setTape NOTIFY tapeChanged)
    // "loading", "empty" (see message) or "ready" (see paragraphs)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(QStringList paragraphs READ paragraphs NOTIFY paragraphsChanged)
    // "12,345 words" in the viewer's locale; empty when the hub counts no words
    Q_PROPERTY(QString wordsText READ wordsText NOTIFY wordsChanged)
public:
    using QObject::QObject;

    QVariantMap tape() const { return tape_; }
    void setTape(const QVariantMap &);
    QString state() const { return state_; }
    QString message() const { return message_; }
    QStringList paragraphs() const { return paragraphs_; }
    QString wordsText() const;

    Q_INVOKABLE void load();

signals:
    void tapeChanged();
    void stateChanged();
    void paragraphsChanged();
    void wordsChanged();

private:
    void setState(const QString &state, const QString &message);

    QVariantMap tape_;
    QString state_ = QStringLiteral("loading");
    QString message_;
    QStringList paragraphs_;
    qint64 words_ = 0;
};
