import QtQuick
import Quillbay.Toolkit

// The live tag, station and programme over the picture; leaves by itself after 8 seconds
// (sliding down and fading, or at once with reduced motion). captionsAbove: where captions
// must end (percent of the height from the top) to stand clear above it while it shows.
Item {
    id: lowerThird
    property string stationLabel
    property string program
    property string note
    property string tagline
    // Never set back: a new lower third comes with the next switch to the picture.
    property bool shown: true

    readonly property string secondLine: note !== "" ? note : tagline
    readonly property int captionsAbove: height > 0 ? Math.max(0, Math.floor(100 * (panelRow.y - 12) / height)) : 100

    Timer {
        interval: 8000
        running: true
        onTriggered: lowerThird.shown = false
    }

    Item {
        id: panelRow
        x: 70
        y: lowerThird.height - 24 - height
        width: panel.width
        height: panel.height
        visible: opacity > 0

        transform: Translate { id: slide; y: 0 }

        states: State {
            name: "gone"
            when: !lowerThird.shown
            PropertyChanges { target: slide; y: panelRow.height + 24 }
            PropertyChanges { target: panelRow; opacity: 0 }
        }
        transitions: Transition {
            to: "gone"
            enabled: !Station.reducedMotion
            NumberAnimation { properties: "y,opacity"; duration: 500; easing.type: Easing.InOutQuad }
        }

        Column {
            id: panel
            spacing: 0

            Row {
                spacing: 16
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: liveTag.implicitWidth + 36
                    height: liveTag.implicitHeight + 16
                    // With high contrast the tags darken under their light text.
                    color: Station.highContrast ? "#9e1b1b" : Station.signalRed
                    Text {
                        id: liveTag
                        anchors.centerIn: parent
                        text: qsTr("LIVE")
                        font.family: Station.systemFont
                        font.pixelSize: Units.fontLead
                        font.weight: Font.Black
                        font.letterSpacing: 4
                        color: "white"
                    }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: stationTag.implicitWidth + 36
                    height: stationTag.implicitHeight + 20
                    color: Station.highContrast ? "#434c22" : Qt.alpha(Station.olive, 0.9)
                    PlainText {
                        id: stationTag
                        anchors.centerIn: parent
                        text: lowerThird.stationLabel.toUpperCase()
                        font.family: Station.monoFont
                        font.pixelSize: Units.fontBody
                        font.weight: Font.DemiBold
                        font.letterSpacing: 4
                        color: Station.legible(Station.paper)
                    }
                }
            }

            Rectangle {
                id: block
                // The block hugs its lines, at most 1200 wide (and never past the picture).
                readonly property real widest: Math.min(1200, lowerThird.width - 70 - 24)
                readonly property real inner: width - 48
                width: Math.max(48, Math.min(widest, Math.max(title.implicitWidth, second.visible ? second.implicitWidth : 0) + 48))
                height: blockColumn.implicitHeight + 48
                color: Qt.alpha(Station.ink, 0.88)
                Column {
                    id: blockColumn
                    x: 24
                    y: 24
                    width: block.inner
                    spacing: 6
                    PlainText {
                        id: title
                        width: parent.width
                        text: lowerThird.program !== "" ? lowerThird.program : qsTr("5 O'Clock News")
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.family: Station.systemFont
                        font.pixelSize: 40
                        font.weight: Font.Black
                        color: Station.legible(Station.paper)
                    }
                    PlainText {
                        id: second
                        visible: lowerThird.secondLine !== ""
                        width: parent.width
                        text: lowerThird.secondLine
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.family: Station.systemFont
                        font.pixelSize: Units.fontBody
                        color: Station.legible(Qt.alpha(Station.paper, 0.75))
                    }
                }
            }
        }
    }
}
