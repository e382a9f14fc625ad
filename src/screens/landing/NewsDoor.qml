import QtQuick
import Quillbay.Toolkit
import Quillbay.State
// NewsDoor { news: status.news }: the news door, a little wooden television showing whether
// the tower is on air. Reads towerLive, tagline, programTitle, nextBroadcastLabel. While the
// hub can't be reached (unreachable) it claims no broadcast and says so in its door line.
DoorCard {
    id: root
    property newsStatus news
    property bool unreachable: false
    readonly property bool live: !unreachable && news.towerLive
    readonly property alias lamp: lamp
    readonly property string tagline: news.tagline
    readonly property string doorLine: {
        const title = news.programTitle
        const next = news.nextBroadcastLabel
        if (unreachable)
            return qsTr("No word from the tower — the hub can't be reached right now.")
        if (live)
            return title !== "" ? title : qsTr("The tower is lit \u2014 tune in.")
        return next !== "" ? qsTr("Next broadcast \u00b7 %1").arg(next)
                           : qsTr("The tower is dark. Colour bars and a countdown until it isn't.")
    }

    background: Component { VeneerBackground {} }
    border: Station.alpha(Station.paper, 0.25)

    Column {
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 22

        Item {
            width: parent.width
            height: Math.max(lamp.height, stateLabel.height)
            OnAirLamp {
                id: lamp
                live: root.live
                anchors.verticalCenter: parent.verticalCenter
            }
            StationLabel {
                id: stateLabel
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: Units.fontLabel
                text: root.live ? qsTr("on air") : root.unreachable ? qsTr("no signal") : qsTr("standby")
                color: Station.legible(root.live ? Station.signalRed : Station.alpha(Station.paper, 0.55))
            }
        }

        Item {
            objectName: "newsScreen"
            width: parent.width
            height: 190
            GradientBox {
                anchors.fill: parent
                radius: 18
                stops: ["#2a2723", "#14120f"]
            }
            PlainText {
                anchors.centerIn: parent
                visible: root.live
                text: qsTr("LIVE")
                font.pixelSize: Units.fontTitle
                font.weight: Font.Black
                font.letterSpacing: 8
                color: Station.legible(Station.signalRed)
            }
            MiniColorBars {
                anchors.fill: parent
                visible: !root.live
                radius: 18
                opacity: 0.85
                bars: Station.standardBars()
            }
            Rectangle {   // the bezel over the screen's edge
                anchors.fill: parent
                anchors.margins: -3
                radius: 21
                color: "transparent"
                border.color: Station.ink
                border.width: 6
            }
        }

        Column {
            width: parent.width
            spacing: 8
            PlainText {
                text: qsTr("5 O'CLOCK NEWS")
                font.pixelSize: Units.fontDoorName
                font.weight: Font.Black
                font.letterSpacing: 2
                color: Station.legible(Station.paper)
            }
            PlainText {
                width: parent.width
                text: root.tagline !== "" ? root.tagline : qsTr("Quillbay Television")
                wrapMode: Text.Wrap
                font.pixelSize: Units.fontCaption
                color: Station.legible(Station.olive)
            }
            PlainText {
                width: parent.width
                height: 60
                text: root.doorLine
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                verticalAlignment: Text.AlignTop
                font.pixelSize: Units.fontSmall
                color: Station.legible(Station.alpha(Station.paper, 0.6))
            }
        }
    }
}
