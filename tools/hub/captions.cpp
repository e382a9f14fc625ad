/*
 * Produces caption text and the playlists that refer to it, as bytes ready to send. transcriptVtt
 * splits a transcript into words, shares them and the running time evenly among cues, and writes
 * each through vttTime and cueText below the common header. The playlist functions insert the file
 * names they are given unchanged.
 */
#include "captions.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace captions {

QByteArray vttTime(double seconds)
{
    // Rounding to whole milliseconds before splitting lets a carry reach every field: 59.9996 s
    // becomes 60000 ms and prints 00:01:00.000. Negative times print as zero.
    const qint64 ms = std::max<qint64>(0, qint64(std::llround(seconds * 1000)));
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3'600'000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60'000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'))
        .toLatin1();
}

QByteArray cueText(const QString &text)
{
    QString t = text.simplified();
    // The ampersand has to go first, or those in the entities added below would be escaped again.
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return t.toUtf8();
}

QByteArray vttHeader()
{
    // The identity map: a player that reads it places the cues where one that ignores it does.
    return "WEBVTT\nX-TIMESTAMP-MAP=MPEGTS:0,LOCAL:00:00:00.000\n\n";
}

QByteArray transcriptVtt(const QString &text, double seconds, double offset)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList words = text.split(space, Qt::SkipEmptyParts);
    if (words.isEmpty() || !(seconds > 0))
        return {};
    constexpr qsizetype kWords = 7;
    constexpr double kShortest = 1.5;
    const qsizetype most = std::max<qsizetype>(1, qsizetype(std::floor(seconds / kShortest)));
    // Seven words to a cue, rounded up, unless the time allows fewer cues: 20 words ask for 3, but
    // over 3 s only 2 fit, so each holds 10 words for 1.5 s. A running time under 1.5 s still gets
    // one cue.
    const qsizetype cues = std::clamp<qsizetype>((words.size() + kWords - 1) / kWords, 1, most);
    QByteArray out = vttHeader();
    for (qsizetype i = 0; i < cues; ++i) {
        // Multiplying before dividing makes each cue start at the word where the last one ended,
        // so none is lost or repeated: 20 words in 3 cues split at 0, 6, 13 and 20.
        const qsizetype from = words.size() * i / cues;
        const qsizetype to = words.size() * (i + 1) / cues;
        const double start = offset + seconds * double(i) / double(cues);
        const double end = offset + seconds * double(i + 1) / double(cues);
        out += vttTime(start) + " --> " + vttTime(end) + "\n"
            + cueText(words.mid(from, to - from).join(QLatin1Char(' '))) + "\n\n";
    }
    return out;
}

QByteArray masterPlaylist(const QByteArray &picture, const QByteArray &captions)
{
    // The GROUP-ID and the SUBTITLES attribute must hold the same name, since that ties the
    // captions to the picture.
    return "#EXTM3U\n#EXT-X-VERSION:3\n"
           "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"cc\",NAME=\"English\",LANGUAGE=\"en\",DEFAULT=YES,"
           "AUTOSELECT=YES,URI=\""
        + captions
        + "\"\n"
          "#EXT-X-STREAM-INF:BANDWIDTH=1200000,SUBTITLES=\"cc\"\n"
        + picture + "\n";
}

QByteArray vodPlaylist(double seconds, const QByteArray &file)
{
    // The target duration is a whole number that the segment may not exceed, hence the rounding
    // up: 12.4 s gives 13 beside an EXTINF of 12.400.
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:"
        + QByteArray::number(qint64(std::ceil(seconds)))
        + "\n#EXT-X-MEDIA-SEQUENCE:0\n#EXT-X-PLAYLIST-TYPE:VOD\n#EXTINF:"
        + QByteArray::number(seconds, 'f', 3) + ",\n" + file + "\n#EXT-X-ENDLIST\n";
}

const QStringList &newsLines()
{
    static const QStringList lines = {
        QStringLiteral("Good evening, and welcome to the five o'clock news."),
        QStringLiteral("The harbor commission met today on the dredging contract."),
        QStringLiteral("Commissioners asked for a second bid before the vote."),
        QStringLiteral("At city hall, the budget hearing runs late again tonight."),
        QStringLiteral("Residents spoke for and against the new parking rules."),
        QStringLiteral("The school board takes up bus routes on Thursday."),
        QStringLiteral("Weather: fog along the water, clearing by morning."),
        QStringLiteral("Every meeting is on tape at the Reelhaven video shop."),
    };
    return lines;
}

} // namespace captions
