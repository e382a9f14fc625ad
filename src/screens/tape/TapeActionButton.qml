import QtQuick
import Quillbay.Toolkit
// Debian 12's Qt5Compat.GraphicalEffects lacks a private qmltypes file its qmldir names
import Qt5Compat.GraphicalEffects // qmllint disable import

// A focusable button of the tape screens: an optional symbol followed by a title. Select
// activates it; every other key goes on to the page.
Item {
    id: button

    property string title
    // a freedesktop symbolic icon name, e.g. "media-playback-start"; empty for none
    property string symbol: ""
    property real fontSize: Units.fontBodyLarge
    // drawn for light paper (the transcript reader) instead of the dark pages
    property bool onPaper: false
    signal activated()

    readonly property color textColor: activeFocus ? (onPaper ? Station.cream : Station.navy)
                                                   : (onPaper ? Station.navy : Station.cream)

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: activated()
    implicitWidth: content.implicitWidth + 2 * 14
    implicitHeight: Math.round(fontSize * 2.2)
    scale: activeFocus ? 1.06 : 1
    z: activeFocus ? 1 : 0
    Behavior on scale { enabled: !Station.reducedMotion; NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: button.activeFocus ? (button.onPaper ? Station.navy : Station.cream)
                                  : (button.onPaper ? Station.alpha(Station.navy, 0.1)
                                                    : Qt.rgba(1, 1, 1, 0.12))
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 12
        Item {
            visible: button.symbol !== ""
            width: button.fontSize; height: button.fontSize
            anchors.verticalCenter: parent.verticalCenter
            Image {
                id: icon
                anchors.fill: parent
                source: button.symbol === "" ? ""
                        : "file:///usr/share/icons/Adwaita/scalable/actions/" + button.symbol + "-symbolic.svg"
                // Qt.size makes a QSizeF, which QML converts to this QSize property
                sourceSize: Qt.size(button.fontSize * 2, button.fontSize * 2) // qmllint disable type
                visible: false
            }
            ColorOverlay { anchors.fill: parent; source: icon; color: button.textColor }
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            font.family: Station.systemFont
            font.pixelSize: button.fontSize
            color: Station.legible(button.textColor)
        }
    }

    Keys.onPressed: (event) => {
        if (Remote.command(event) === "select") {
            event.accepted = true
            button.activated()
        }
    }
}
