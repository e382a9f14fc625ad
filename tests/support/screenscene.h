#pragma once
// The scenes the screen host and the reader's frame benchmark show: one screen in the
// application's root scene, with `tapeMap` (a root property) as its tape.
//   search       TapeSearchView (back quits)
//   detail       TapeDetailView { tape: tapeMap }
//   transcript   TranscriptView { tape: tapeMap }
// An empty result for any other name.
#include <QByteArray>
#include <QString>

QByteArray screenScene(const QString &screen);
