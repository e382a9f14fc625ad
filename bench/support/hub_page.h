/*
 * Builds two compact JSON page bodies in memory, one ordinary and one with enormous titles. Every
 * value comes from the loop index or a literal, so repeated calls return the same bytes and runs
 * stay comparable. Both wrap 200 items in the same envelope, but the hostile items carry only an
 * id, a title and a date.
 */
#pragma once
// The 200-tape page body the benchmarks share: a page like the hub's, 200 tapes across a few
// markets and bodies, most with a document or two.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace benchpage {

inline QByteArray hubPage200()
{
    const char *cities[][3] = {{"salem-or", "Salem, OR", "OR"}, {"eugene-or", "Eugene, OR", "OR"},
        {"bend-or", "Bend, OR", "OR"}, {"olympia-wa", "Olympia, WA", "WA"}};
    const char *bodies[][3] = {{"city-council", "City Council", "council"},
        {"planning-commission", "Planning Commission", "commission"},
        {"school-board", "School Board", "board"}, {"budget-committee", "Budget Committee", "committee"}};
    const char *topics[] = {"Regular Session", "Work Session", "Budget Hearing", "Special Meeting",
        "Public Hearing on Zoning Amendments"};
    QJsonArray items;
    for (int i = 0; i < 200; ++i) {
        const auto &c = cities[i % 4];
        // Dividing by 4 first moves to the next body only after all four cities have had a turn,
        // so all 16 pairs occur. For i = 5 this picks Eugene and Planning Commission, with id
        // 4100185.
        const auto &b = bodies[(i / 4) % 4];
        const qint64 id = 4100000 + i * 37;
        // Days stay within 1 to 28, so the date is valid in every month; i = 5 gives 2025-06-06.
        QJsonObject tape{
            {"id", id},
            {"title", QString("%1 %2 \u2014 %3").arg(c[1]).arg(b[1]).arg(topics[i % 5])},
            {"meeting_date",
                QString("2025-%1-%2").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0'))},
            {"market",
                QJsonObject{{"slug", c[0]}, {"name", c[1]}, {"state_code", c[2]}, {"tapes", 1200 + i % 4}}},
            {"body", QJsonObject{{"slug", b[0]}, {"name", b[1]}, {"kind", b[2]}}},
            {"stream_url", QString("/media/tapes/%1/index.m3u8").arg(id)},
            {"size_bytes", qint64(734003200) + i * 1048576},
            {"has_agenda", i % 3 != 0},
            {"has_transcript", i % 2 == 0},
            {"video_url", QString("https://video.%1.gov/archive/%2").arg(QString(c[0]).left(5)).arg(id)},
            {"location", "Council Chambers, 555 Liberty St SE"},
        };
        // The agenda test must match has_agenda above, or flag and list would disagree. Tape 4
        // gets both documents, tape 0 only minutes, and tapes 3, 6 and 9 an empty array.
        QJsonArray docs;
        if (i % 3 != 0)
            docs.append(QJsonObject{{"id", id * 10 + 1}, {"kind", "agenda"}, {"title", "Agenda"},
                {"mime_type", "application/pdf"}, {"url", QString("/media/docs/%1/agenda.pdf").arg(id)}});
        if (i % 4 == 0)
            docs.append(QJsonObject{{"id", id * 10 + 2}, {"kind", "minutes"}, {"title", "Approved Minutes"},
                {"mime_type", "application/pdf"}, {"url", QString("/media/docs/%1/minutes.pdf").arg(id)}});
        tape.insert("documents", docs);
        items.append(tape);
    }
    return QJsonDocument(QJsonObject{{"total", 4812}, {"page", 1}, {"per_page", 200}, {"items", items}})
        .toJson(QJsonDocument::Compact);
}

// The hostile page: 200 tapes whose titles are "e" + combining acute 20,000 times over
// (12 MB in all), most ending in a body name and a topic.
inline QByteArray hostilePage200()
{
    // Each pair is two UTF-16 units but three UTF-8 bytes, so one title takes 60,000 bytes.
    const QString accents = QString::fromUtf8("e\u0301").repeated(20000);
    QJsonArray items;
    for (int i = 0; i < 200; ++i) {
        QString title = accents;
        // Every fourth title stays pure accents, with no plain text at its end.
        if (i % 4)
            title += QStringLiteral(" Council \u2014 Session %1").arg(i);
        items.append(QJsonObject{{"id", 5100000 + i}, {"title", title}, {"meeting_date", "2025-03-09"}});
    }
    return QJsonDocument(QJsonObject{{"total", 200}, {"page", 1}, {"per_page", 200}, {"items", items}})
        .toJson(QJsonDocument::Compact);
}

} // namespace benchpage
