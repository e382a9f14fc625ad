import QtQuick
import Quillbay.Toolkit
import Quillbay.Covers
// A box standing on a shelf: the box front, with a "CC" sticker when the tape has a transcript.
Item {
    id: card
    property cover cover
    readonly property bool hasSticker: cover.hasTranscript

    implicitWidth: 250
    height: width * 1.5625

    VHSBoxFront {
        id: front
        width: card.width
        cover: card.cover
    }

    Loader {
        active: card.hasSticker
        sourceComponent: Item {
            // Sticker lengths are fractions of the card width; in the box's 320 design that is
            // the fraction times 320. The outline is 1.5 points on screen whatever the scale.
            width: 320
            height: 500
            // Qt 6.4's qmllint reads an id from outside a component as unqualified
            transform: Scale { xScale: front.s; yScale: front.s } // qmllint disable unqualified

            Rectangle {
                id: sticker
                objectName: "sticker"
                x: 320 - 0.055 * 320 - width
                y: 0.165 * 320
                width: cc.implicitWidth + 2 * 0.028 * 320
                height: cc.implicitHeight + 2 * 0.01 * 320
                // Qt 6.4's qmllint reads an id from outside a component as unqualified
                color: front.gold // qmllint disable unqualified
                Text {
                    id: cc
                    objectName: "stickerText"
                    anchors.centerIn: parent
                    text: "CC"
                    font.family: Station.systemFont
                    font.pixelSize: 0.05 * 320
                    font.weight: Font.Black
                    // Qt 6.4's qmllint reads an id from outside a component as unqualified
                    // qmllint disable unqualified
                    color: front.navy
                }
                Rectangle {
                    readonly property real line: 1.5 / front.s
                    // qmllint enable unqualified
                    x: -line / 2
                    y: -line / 2
                    width: parent.width + line
                    height: parent.height + line
                    color: "transparent"
                    // Qt 6.4's qmllint reads an id from outside a component as unqualified
                    border.color: front.navy // qmllint disable unqualified
                    border.width: line
                }
            }
        }
    }
}
