#pragma once
// What a library says about one recording besides its picture: the facts derived from its file
// name and folder, the meeting's facts from its .json, its transcript from .txt, .vtt or .srt.
// Pure functions over bytes and names; the indexer does the file reading.
#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

struct Cue {
    double start = 0;
    double end = 0;
    QString text; // plain text: tags dropped, entities read
};

// Strict UTF-8 (a byte-order mark dropped); none when the bytes are not UTF-8.
std::optional<QString> readUtf8(const QByteArray &bytes);
// The cues of a WebVTT (webvtt) or SubRip file; none with the reason when it is not one.
std::optional<QList<Cue>> readCues(const QByteArray &bytes, bool webvtt, QString *why);
// The transcript a timed file holds: one line per cue, a line repeated by the next cue kept once.
QString cuesText(const QList<Cue> &cues);
// A WebVTT file of the cues moved by offset seconds (the picture's first timestamp).
QByteArray cuesVtt(const QList<Cue> &cues, double offset);

struct MeetingFacts {
    QString title;
    std::optional<QString> meetingDate;
    QString marketName;
    QString stateCode;
    QString bodyName;
    QString bodyKind;
    QString location;
    QString videoUrl;
    QString synopsis;
    QJsonArray documents; // wire documents: id, kind, title, mime_type, url
};

// Facts from the names alone. stem is the file name without its extension; market is the first
// folder level (the library's own name for a file at the top), body the second (may be empty);
// modified is the file's time, the date when the name holds none.
MeetingFacts derivedFacts(
    const QString &stem, const QString &market, const QString &body, const QDate &modified);
// The keys of a .json sidecar laid over facts; false with the reason when it is not a JSON
// object, leaving facts as they were.
bool applyFactsJson(const QByteArray &bytes, MeetingFacts &facts, QString *why);

// A URL-safe name: ASCII letters and digits in lower case, other runs one '-'. Empty when the
// name has no such letter.
QString slugOf(const QString &name);
// "XX" from a name ending in ", XX" (two capitals), else empty.
QString stateCodeOf(const QString &marketName);
// council, commission, committee, board or authority when the body's name says so, else empty.
QString bodyKindOf(const QString &bodyName);
qint64 wordsIn(const QString &text);
