#pragma once
// Captions of the demo hub: WebVTT cues made from a transcript's words spread evenly over a
// running time, the lines of the live news loop, and the HLS playlists that carry them beside
// the picture as an English subtitle rendition. Cue times are stream times: the caller adds the
// picture's first timestamp, since players place WebVTT cues on the video's own clock.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace captions {

// "hh:mm:ss.mmm", hours as many digits as needed.
QByteArray vttTime(double seconds);
// Text as a cue holds it: whitespace collapsed to single spaces and '&', '<', '>' escaped, so
// no text can end a cue, start a tag or read as a timing line.
QByteArray cueText(const QString &text);
// The header every file starts with (a blank line ends it).
QByteArray vttHeader();
// The words of text over [offset, offset + seconds): cues of 7 words or more, each on screen
// for at least 1.5 s, back to back. Empty when the text has no word or seconds is not positive.
QByteArray transcriptVtt(const QString &text, double seconds, double offset);
// A master playlist: the picture's media playlist with one subtitle rendition beside it.
QByteArray masterPlaylist(const QByteArray &picture, const QByteArray &captions);
// A VOD subtitle playlist holding one WebVTT file that runs the whole length.
QByteArray vodPlaylist(double seconds, const QByteArray &file);
// What the live news anchor says, one line per live segment, round.
const QStringList &newsLines();

} // namespace captions
