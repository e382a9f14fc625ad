import QtQuick
import Quillbay

// The box drawing of a cover (kind "VHSBoxFront" or "VHSShelfCard") at a width; a plain
// box of the same size stands in while that drawing is not part of the build.
Loader {
    id: loader
    property string kind: "VHSBoxFront"
    property var cover: ({})

    height: width * 1.5625
    source: Qt.resolvedUrl(kind + ".qml")
    onStatusChanged: if (status === Loader.Error) sourceComponent = standIn
    onLoaded: {
        if (item.hasOwnProperty("cover")) {
            item.cover = Qt.binding(() => loader.cover)
            item.width = Qt.binding(() => loader.width)
        }
    }

    Component {
        id: standIn
        Rectangle {
            color: Station.cream
            Rectangle {
                anchors.fill: parent
                anchors.margins: loader.width / 32
                color: "transparent"
                border.color: Station.navy
                border.width: loader.width * 3 / 320
            }
            Text {
                anchors.fill: parent
                anchors.margins: loader.width / 16
                text: (loader.cover || {}).title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Station.systemFont
                font.weight: Font.Black
                font.pixelSize: loader.width * 26 / 320
                color: Station.navy
            }
        }
    }
}
