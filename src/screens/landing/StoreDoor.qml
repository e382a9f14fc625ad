import QtQuick
import Quillbay.Toolkit
// StoreDoor { tapes; markets }: the rental door with a shelf of tape spines and the
// stock line for `tapes` tapes in `markets` markets, or while the hub can't be reached
// (unreachable) a line that says so.
DoorCard {
    id: root
    property double tapes: 0
    property double markets: 0
    property bool unreachable: false
    readonly property string stockLine: {
        if (unreachable)
            return tapes >= 1 ? qsTr("Shelves from earlier — the hub can't be reached right now.")
                              : qsTr("The hub can't be reached right now.")
        if (!(tapes >= 1))
            return qsTr("Checking what's on the shelf\u2026")
        const m = Math.max(0, Math.floor(markets || 0))
        return qsTr("%1 tapes in stock", "", Math.min(tapes, 1e9)).arg(Math.floor(tapes).toFixed(0)) + " \u00b7 "
            + qsTr("%1 markets", "", Math.min(m, 1e9)).arg(m.toFixed(0)) + " \u00b7 " + qsTr("every one plays right here")
    }

    background: Component { GradientBox { stops: [Station.navyLight, Station.navy] } }
    border: Station.alpha(Station.gold, 0.35)

    Column {
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 22

        Item {
            width: parent.width
            height: Math.max(open.height, homeVideo.height)
            StationLabel {
                id: open
                anchors.verticalCenter: parent.verticalCenter
                size: Units.fontLabel
                text: qsTr("open 24 hrs")
                color: Station.legible(Station.gold)
            }
            StationLabel {
                id: homeVideo
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: Units.fontLabel
                text: qsTr("home video")
                color: Station.legible(Station.alpha(Station.cream, 0.5))
            }
        }

        Item {
            id: shelf
            objectName: "storeShelf"
            width: parent.width
            height: 190
            Rectangle {
                anchors.fill: parent
                color: Station.alpha(Station.navy, 0.6)
            }
            Row {
                id: spines
                x: 6
                width: parent.width - 12
                height: parent.height
                spacing: 8
                readonly property var hues: [4, 200, 36, 262, 145, 20, 210, 291]
                Repeater {
                    model: spines.hues
                    Item {
                        id: spine
                        required property var modelData
                        // Qt 6.4's qmllint reads an id from outside a component as unqualified
                        // qmllint disable unqualified
                        width: (spines.width - spines.spacing * (spines.hues.length - 1)) / spines.hues.length
                        height: spines.height
                        // qmllint enable unqualified
                        Rectangle {
                            anchors.fill: parent
                            radius: 3
                            gradient: Gradient {
                                GradientStop { position: 0; color: Qt.hsva(spine.modelData / 360, 0.55, 0.5, 1) }
                                GradientStop { position: 1; color: Qt.hsva(spine.modelData / 360, 0.6, 0.26, 1) }
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -1
                            radius: 4
                            color: "transparent"
                            border.color: Station.alpha(Station.navy, 0.8)
                            border.width: 2
                        }
                    }
                }
            }
            Rectangle {   // the shelf plank
                anchors.bottom: parent.bottom
                width: parent.width
                height: 5
                color: Station.alpha(Station.gold, 0.7)
            }
        }

        Column {
            width: parent.width
            spacing: 8
            PlainText {
                text: "REELHAVEN"
                font.pixelSize: Units.fontDoorName
                font.weight: Font.Black
                font.letterSpacing: 2
                color: Station.legible(Station.gold)
            }
            PlainText {
                width: parent.width
                text: qsTr("Public-meeting rentals \u00b7 Be Kind, Please Rewind")
                wrapMode: Text.Wrap
                font.pixelSize: Units.fontCaption
                color: Station.legible(Station.teal)
            }
            PlainText {
                width: parent.width
                height: 60
                text: root.stockLine
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                verticalAlignment: Text.AlignTop
                font.pixelSize: Units.fontSmall
                color: Station.legible(Station.alpha(Station.cream, 0.6))
            }
        }
    }
}
