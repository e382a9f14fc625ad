#pragma once
// The scenes the screen host and the reader's frame benchmark show: one screen in the
// application's root scene, with `givenTape` (a root property) as its tape.
//   search       TapeSearchView (back quits)
//   detail       TapeDetailView { tape: givenTape }
//   transcript   TranscriptView { tape: givenTape }
// An empty result for any other name.
#include <QByteArray>
#include <QString>

QByteArray screenScene(const QString &screen);
