/*
 * Builds the QML source of a root scene: the name picks one item line, which is set into a fixed
 * template and returned as UTF-8.
 */
#include "screenscene.h"

QByteArray screenScene(const QString &screen)
{
    QString item;
    if (screen == QLatin1String("detail"))
        item = QStringLiteral("TapeDetailView { anchors.fill: parent; focus: true; tape: givenTape }");
    else if (screen == QLatin1String("transcript"))
        item = QStringLiteral("TranscriptView { anchors.fill: parent; focus: true; tape: givenTape }");
    else if (screen == QLatin1String("search"))
        item = QStringLiteral(
            "TapeSearchView { anchors.fill: parent; focus: true; onDismissRequested: Qt.quit() }");
    else
        return {};
    // An unknown name has already returned, so the template's only %1 is replaced by a real item.
    return QStringLiteral(R"(
import QtQuick
import Quillbay.Toolkit
import Quillbay.Rental
import Quillbay.State
import Quillbay.Tape
RootScene {
    visible: true
    width: 1920; height: 1080
    property tape givenTape
    %1
}
)")
        .arg(item)
        .toUtf8();
}
