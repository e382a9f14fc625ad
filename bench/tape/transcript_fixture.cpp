/*
 * Generates pseudo-random speaker lines until their UTF-8 size reaches the requested amount, so
 * the result can overshoot by part of a line. The seed is fixed and local, so equal sizes give
 * identical text.
 */
#include "transcript_fixture.h"

#include <QStringList>

QString benchTranscript(qsizetype bytes)
{
    static const QStringList words = QStringLiteral(
        "the council moves to approve item zoning variance on Harbor Street motion second "
        "public comment José Ramírez resident \u201cthank you\u201d chair \u2014 budget amendment "
        "traffic study crosswalk school board minutes ordinance vote aye nay abstain library "
        "parks commission staff report café fiscal year water main repair permit hearing")
                                         .split(u' ');
    quint32 seed = 0x9E3779B9u;
    auto next = [&] {
        // Unsigned arithmetic wraps modulo 2^32 by design; the shift drops the low bits, which
        // repeat soonest in such a generator.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    QString out;
    out.reserve(bytes);
    qsizetype utf8 = 0;
    while (utf8 < bytes) {
        QString line = QStringLiteral("SPEAKER %1: ").arg(next() % 9 + 1);
        const qsizetype want = 30 + next() % 130;
        while (line.size() < want) {
            line += words[next() % words.size()];
            line += u' ';
        }
        // Drops the space after the last word, before the line ending goes on.
        line.chop(1);
        line += (next() % 5 == 0) ? QStringLiteral("\r\n") : QStringLiteral("\n");
        if (next() % 4 == 0)
            line += u'\n';
        utf8 += line.toUtf8().size();
        out += line;
    }
    return out;
}
