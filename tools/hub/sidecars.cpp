/*
 * Turns the bytes and names that accompany a recording into transcripts, captions and meeting
 * facts. Timed text goes through readUtf8 and readCues into a list of cues, which cuesText
 * flattens into a transcript and cuesVtt writes out again as WebVTT. Meeting facts come in two
 * layers: derivedFacts fills a MeetingFacts from the file and folder names, then applyFactsJson
 * overwrites what its JSON supplies. Both layers share stateCodeOf and bodyKindOf, so a name
 * yields the same codes from either source. readCues and applyFactsJson write their reason through
 * why without testing it, so it must point to a string.
 */
#include "sidecars.h"

#include "captions.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

std::optional<QString> readUtf8(const QByteArray &bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    // One bad sequence rejects the whole input, so callers don't get text with replacement
    // characters standing in for lost bytes.
    if (decode.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return text;
}

namespace {

// "hh:mm:ss.mmm" or "mm:ss.mmm" (WebVTT), "hh:mm:ss,mmm" (SubRip); negative when it is neither.
double readTime(const QString &t, bool webvtt)
{
    static const QRegularExpression vtt(QStringLiteral("^(?:(\\d+):)?([0-5]\\d):([0-5]\\d)\\.(\\d{3})$"));
    // SubRip needs the hours but is read leniently after the seconds: a comma or a dot, then one
    // to three digits.
    static const QRegularExpression srt(QStringLiteral("^(\\d+):([0-5]\\d):([0-5]\\d)[,.](\\d{1,3})$"));
    const auto m = (webvtt ? vtt : srt).match(t);
    if (!m.hasMatch())
        return -1;
    // The digits are a decimal fraction, so they are padded on the right: "5" becomes "500", and
    // "01:02:03.5" gives 3600 + 120 + 3 + 0.5 = 3723.5 seconds. In WebVTT without hours, group 1
    // is empty and counts as 0.
    const double ms = m.captured(4).leftJustified(3, QLatin1Char('0')).toDouble();
    return m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble()
        + ms / 1000;
}

// A cue's text as words: markup dropped (<v Name>, <i>, <font ...>), the common entities read.
QString plainCueText(const QStringList &lines)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString t = lines.join(QLatin1Char(' '));
    // Tags go before the entities are read, so an escaped "&lt;b&gt;" survives as the visible text
    // "<b>". The lines are already joined, so a tag broken across two lines is dropped as well.
    t.remove(tag);
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    t.replace(QLatin1String("&lrm;"), QString());
    t.replace(QLatin1String("&rlm;"), QString());
    // The ampersand comes last: "&amp;lt;" has to end as the text "&lt;", and replacing it earlier
    // would let the steps above turn it into "<".
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t.simplified();
}

} // namespace

// Splits the text into blocks at blank lines and reads each as one cue. One unreadable block
// rejects the whole file, so a caller gets a full list or a reason, not a partial transcript. A
// file without cues gives an empty list, which is not a failure.
std::optional<QList<Cue>> readCues(const QByteArray &bytes, bool webvtt, QString *why)
{
    const auto text = readUtf8(bytes);
    if (!text) {
        *why = QStringLiteral("not UTF-8 text");
        return std::nullopt;
    }
    QString normal = *text;
    // CRLF must be folded before the lone CR; the other way round each CRLF would become two line
    // feeds and every line would end up in a block of its own.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    static const QRegularExpression blank(QStringLiteral("\\n[ \\t]*\\n"));
    QStringList blocks = normal.split(blank, Qt::SkipEmptyParts);
    if (webvtt) {
        static const QRegularExpression header(QStringLiteral("^WEBVTT(?:[ \\t].*)?$"));
        if (blocks.isEmpty() || !header.match(blocks.first().section(QLatin1Char('\n'), 0, 0)).hasMatch()) {
            *why = QStringLiteral("not WebVTT (no WEBVTT header)");
            return std::nullopt;
        }
        // The whole first block goes, including any lines directly below the WEBVTT line.
        blocks.removeFirst();
    }
    QList<Cue> cues;
    for (const QString &block : blocks) {
        QStringList lines = block.split(QLatin1Char('\n'));
        // Two or more blank lines in a row leave a line feed at the head of the next block, since
        // the split consumes just one pair.
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
            lines.removeFirst();
        if (lines.isEmpty())
            continue;
        if (webvtt
            && (lines.first().startsWith(QLatin1String("NOTE"))
                || lines.first().startsWith(QLatin1String("STYLE"))
                || lines.first().startsWith(QLatin1String("REGION"))))
            continue;
        // An identifier (a SubRip number, a WebVTT cue name) may stand before the timing.
        int at = lines.first().contains(QLatin1String("-->")) ? 0 : 1;
        if (at >= lines.size() || !lines[at].contains(QLatin1String("-->"))) {
            *why = QStringLiteral("a block without a timing line: \"%1\"").arg(lines.first().left(60));
            return std::nullopt;
        }
        const QString timing = lines[at].trimmed();
        const QString from = timing.section(QLatin1String("-->"), 0, 0).trimmed();
        // WebVTT allows cue settings after the end time, so "00:05.000 align:start" is cut at the
        // first space.
        const QString to = timing.section(QLatin1String("-->"), 1).trimmed().section(QLatin1Char(' '), 0, 0);
        Cue c;
        c.start = readTime(from, webvtt);
        c.end = readTime(to, webvtt);
        if (c.start < 0 || c.end < 0) {
            *why = QStringLiteral("a timing line it can't read: \"%1\"").arg(timing.left(60));
            return std::nullopt;
        }
        c.text = plainCueText(lines.mid(at + 1));
        // A cue that held nothing but markup or spaces is left out, though its timing still had to
        // be readable.
        if (!c.text.isEmpty())
            cues.append(c);
    }
    return cues;
}

// Compares each cue with the last line kept, so "A", "A", "B", "A" gives A, B, A: a line that
// returns later is kept again.
QString cuesText(const QList<Cue> &cues)
{
    QStringList lines;
    for (const Cue &c : cues)
        if (lines.isEmpty() || lines.last() != c.text)
            lines.append(c.text);
    return lines.join(QLatin1Char('\n'));
}

QByteArray cuesVtt(const QList<Cue> &cues, double offset)
{
    QByteArray out = captions::vttHeader();
    // An end before its start is raised to the start, giving a cue of no length instead of a
    // backwards range. The offset is added after that comparison, so it moves both times equally.
    for (const Cue &c : cues)
        out += captions::vttTime(c.start + offset) + " --> "
            + captions::vttTime(std::max(c.end, c.start) + offset) + "\n" + captions::cueText(c.text)
            + "\n\n";
    return out;
}

QString slugOf(const QString &name)
{
    // Compatibility decomposition splits an accented letter into its base letter and a mark. The
    // loop passes over marks without asking for a dash, so "São Paulo -- Zoning" becomes
    // "sao-paulo-zoning".
    const QString plain = name.normalized(QString::NormalizationForm_KD).toLower();
    QString out;
    bool dash = false;
    for (const QChar c : plain) {
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            // A dash is written just before the next kept character, so a run of separators gives
            // one, and leading or trailing separators give none.
            if (dash && !out.isEmpty())
                out += QLatin1Char('-');
            out += c;
            dash = false;
        } else if (!c.isMark()) {
            dash = true;
        }
    }
    return out.left(80);
}

QString stateCodeOf(const QString &marketName)
{
    static const QRegularExpression code(QStringLiteral(",\\s*([A-Z]{2})$"));
    return code.match(marketName.trimmed()).captured(1);
}

QString bodyKindOf(const QString &bodyName)
{
    const QString n = bodyName.toLower();
    // The order of this list decides when a name holds several of the words: "Council Budget
    // Committee" is a council. The match is by substring, not by whole word.
    for (const char *kind : {"council", "commission", "committee", "board", "authority"})
        if (n.contains(QLatin1String(kind)))
            return QString::fromLatin1(kind);
    return {};
}

qint64 wordsIn(const QString &text)
{
    qint64 n = 0;
    bool in = false;
    for (QChar c : text) {
        const bool space = c.isSpace();
        // A word is counted at its first character, where a space or the start of the text gives
        // way to something else.
        if (!space && !in)
            ++n;
        in = !space;
    }
    return n;
}

MeetingFacts derivedFacts(
    const QString &stem, const QString &market, const QString &body, const QDate &modified)
{
    // The lookarounds keep the eight digits from being taken out of a longer number. Separators
    // are optional, so "2026-03-04" and "20260304" both match.
    static const QRegularExpression datePart(
        QStringLiteral("(?<!\\d)((?:19|20)\\d\\d)[-_. ]?(\\d\\d)[-_. ]?(\\d\\d)(?!\\d)"));
    static const QRegularExpression edges(QStringLiteral("^[\\s\\-_.,–—]+|[\\s\\-_.,–—]+$"));
    MeetingFacts f;
    QString title = stem;
    const auto m = datePart.match(stem);
    const QDate named
        = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
    // Digits that match but form no real date, such as 2026-13-40, stay in the title and the
    // file's date is used instead. The removal relies on title still being equal to stem, because
    // the offsets were measured there.
    if (named.isValid()) {
        f.meetingDate = named.toString(Qt::ISODate);
        title.remove(m.capturedStart(), m.capturedLength());
    } else if (modified.isValid()) {
        f.meetingDate = modified.toString(Qt::ISODate);
    }
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    // "2026-03-04_Planning_Commission" arrives here as " Planning Commission" and is trimmed. A
    // stem that was nothing but a date would leave an empty title, so the stem itself is used.
    title = title.simplified().remove(edges);
    f.title = title.isEmpty() ? stem.simplified() : title;
    f.marketName = market;
    f.stateCode = stateCodeOf(market);
    f.bodyName = body;
    f.bodyKind = bodyKindOf(body);
    return f;
}

namespace {

QString mimeTypeOf(const QString &url)
{
    // The query and fragment are cut off first, so "Agenda.PDF?v=2" is still recognised as a PDF.
    const QString path = url.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0).toLower();
    if (path.endsWith(QLatin1String(".pdf")))
        return QStringLiteral("application/pdf");
    if (path.endsWith(QLatin1String(".html")) || path.endsWith(QLatin1String(".htm")))
        return QStringLiteral("text/html");
    if (path.endsWith(QLatin1String(".docx")))
        return QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    if (path.endsWith(QLatin1String(".txt")))
        return QStringLiteral("text/plain");
    return {};
}

// A string member, or the "name" of an object member.
QString nameOf(const QJsonValue &v)
{
    return v.isObject() ? v.toObject().value(QStringLiteral("name")).toString() : v.toString();
}

} // namespace

// Nothing is written to facts until the bytes have proved to be a JSON object. After that each
// member is optional, and one that is missing or of the wrong type leaves the earlier value in
// place.
bool applyFactsJson(const QByteArray &bytes, MeetingFacts &facts, QString *why)
{
    if (!readUtf8(bytes)) {
        *why = QStringLiteral("not UTF-8 text");
        return false;
    }
    QJsonParseError err{};
    const QJsonDocument doc
        = QJsonDocument::fromJson(bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes, &err);
    if (!doc.isObject()) {
        *why = doc.isNull()
            ? QStringLiteral("not JSON (%1 at byte %2)").arg(err.errorString()).arg(err.offset)
            : QStringLiteral("not a JSON object");
        return false;
    }
    const QJsonObject o = doc.object();
    auto text = [&](const char *key, QString &into) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isString() && !v.toString().trimmed().isEmpty())
            into = v.toString().trimmed();
    };
    text("title", facts.title);
    text("location", facts.location);
    text("video_url", facts.videoUrl);
    text("synopsis", facts.synopsis);
    // Unlike the members above, an empty string is accepted here and replaces the derived date.
    if (const QJsonValue d = o.value(QStringLiteral("meeting_date")); d.isString())
        facts.meetingDate = d.toString().trimmed();
    if (const QString market = nameOf(o.value(QStringLiteral("market"))).trimmed(); !market.isEmpty()) {
        facts.marketName = market;
        const QString code
            = o.value(QStringLiteral("market")).toObject().value(QStringLiteral("state_code")).toString();
        // A new market replaces the state code too, even with an empty one, so the old market's
        // code can't linger. When market is a plain string, toObject gives an empty object and the
        // code comes from the name.
        facts.stateCode = code.isEmpty() ? stateCodeOf(market) : code;
    }
    if (const QString body = nameOf(o.value(QStringLiteral("body"))).trimmed(); !body.isEmpty()) {
        facts.bodyName = body;
        const QString kind
            = o.value(QStringLiteral("body")).toObject().value(QStringLiteral("kind")).toString();
        facts.bodyKind = kind.isEmpty() ? bodyKindOf(body) : kind;
    }
    QJsonArray documents;
    auto add = [&](const QString &kind, const QString &title, const QString &url, const QString &mime) {
        if (url.trimmed().isEmpty())
            return;
        // Ids count the entries actually kept, from 1; an entry without a URL uses up no number.
        documents.append(QJsonObject{{QStringLiteral("id"), qint64(documents.size() + 1)},
            {QStringLiteral("kind"), kind}, {QStringLiteral("title"), title},
            {QStringLiteral("mime_type"), mime.isEmpty() ? mimeTypeOf(url) : mime},
            {QStringLiteral("url"), url.trimmed()}});
    };
    // These shorthand members come before the documents array and so take the lowest ids. Their
    // titles include facts.title, which is why the title has to be read first.
    for (const char *kind : {"agenda", "minutes", "packet"}) {
        const QString k = QString::fromLatin1(kind);
        const QString label
            = k == QLatin1String("packet") ? QStringLiteral("Agenda Packet") : k.at(0).toUpper() + k.mid(1);
        add(k, label + QStringLiteral(" — ") + facts.title, o.value(k).toString(), {});
    }
    for (const QJsonValue &v : o.value(QStringLiteral("documents")).toArray()) {
        const QJsonObject d = v.toObject();
        add(d.value(QStringLiteral("kind")).toString(), d.value(QStringLiteral("title")).toString(),
            d.value(QStringLiteral("url")).toString(), d.value(QStringLiteral("mime_type")).toString());
    }
    if (!documents.isEmpty())
        facts.documents = documents;
    return true;
}
