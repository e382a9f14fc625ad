import QtQuick
import Quillbay.Toolkit
import Quillbay.Covers
// The front of a tape's rental box. Laid out in its 320 x 500 design and scaled as a whole by
// width / 320, so every inner length keeps its proportion at any width.
Item {
    id: box
    property cover cover
    readonly property real s: width / 320
    // screen pixels per design unit of the box, for the painted parts' textures
    readonly property real pixelScale: s * Stage.canvasScale
    // the design-space item, for overlays that share the box's scale
    readonly property alias design: design

    readonly property color navy: Qt.rgba(11 / 255, 16 / 255, 38 / 255, 1)
    readonly property color cream: Qt.rgba(247 / 255, 244 / 255, 236 / 255, 1)
    readonly property color gold: Qt.rgba(255 / 255, 203 / 255, 45 / 255, 1)
    readonly property color teal: Qt.rgba(31 / 255, 111 / 255, 139 / 255, 1)

    // A qint64 field, a type Qt 6.4's qmllint does not know
    readonly property string ratingLine: qsTr("RATED %1 · %2 MIN · %3").arg(cover.rating.code).arg(cover.runtime) // qmllint disable type
        .arg(cover.speed)

    implicitWidth: 320
    height: width * 1.5625
    // Only a barcode overrunning a very small box reaches past the box's edge; clipping every
    // box would break the scene's batching.
    clip: barcode.extent > 300

    Item {
        id: design
        width: 320
        height: 500
        transform: Scale { xScale: box.s; yScale: box.s }

        Rectangle {
            anchors.fill: parent
            color: box.cream
        }

        Item {
            id: column
            x: 10
            y: 10
            width: 300
            height: 480

            Rectangle {
                id: band
                width: parent.width
                height: 34
                color: box.navy
                Text {
                    anchors.centerIn: parent
                    text: "REELHAVEN"
                    font.family: Station.systemFont
                    font.pixelSize: 17
                    font.weight: Font.Black
                    font.letterSpacing: 1.5
                    color: box.gold
                }
            }

            CoverArt {
                id: art
                objectName: "art"
                y: band.height
                width: parent.width
                height: 250
                cover: box.cover
                boxScale: 1
                textureScale: box.pixelScale
            }

            Rectangle {
                id: strip
                y: art.y + art.height
                width: parent.width
                height: 24
                color: box.teal

                PlainText {
                    id: genre
                    objectName: "genre"
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 280 - 4 / box.s - year.width)
                    text: box.cover.genre
                    font.family: Station.systemFont
                    font.pixelSize: 13
                    font.bold: true
                    font.letterSpacing: 2
                    color: "white"
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.ceil(13 * 0.6)
                    elide: Text.ElideRight
                }
                PlainText {
                    id: year
                    objectName: "year"
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 280 * 0.4)
                    horizontalAlignment: Text.AlignRight
                    text: box.cover.year
                    font.family: Station.systemFont
                    font.pixelSize: 11
                    font.bold: true
                    color: "white"
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.ceil(11 * 0.6)
                    elide: Text.ElideRight
                }
            }

            // Title and tagline take what the bottom block leaves; the title shrinks (to half
            // size at most) rather than push the bottom block off the box.
            Item {
                id: titleBlock
                x: 10
                y: strip.y + strip.height + 10
                width: 280
                height: Math.max(0, bottomBlock.y - y)
                clip: title.contentHeight + 6 + tagline.height > height

                PlainText {
                    id: title
                    objectName: "title"
                    width: parent.width
                    height: Math.max(0, parent.height - tagline.height - 6)
                    text: box.cover.title
                    font.family: Station.systemFont
                    // Shrinks (to half size at most) before it is cut, on three lines at most.
                    font.pixelSize: TextFit.fitPixelSize(text, Station.systemFont, Font.Black, width, 3,
                                                         height, 26, 13)
                    font.weight: Font.Black
                    color: box.navy
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignTop
                }
                PlainText {
                    id: tagline
                    objectName: "tagline"
                    y: title.contentHeight + 6
                    width: parent.width
                    text: box.cover.tagline
                    font.family: Station.serifFont
                    font.pixelSize: 12
                    font.italic: true
                    color: Qt.rgba(box.navy.r, box.navy.g, box.navy.b, 0.7)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }

            Column {
                id: bottomBlock
                x: 10
                y: column.height - 10 - height
                width: 280
                spacing: 4

                PlainText {
                    id: rating
                    objectName: "rating"
                    width: parent.width
                    text: box.ratingLine
                    font.family: Station.systemFont
                    font.pixelSize: 11
                    font.bold: true
                    color: box.navy
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.ceil(11 * 0.6)
                    elide: Text.ElideRight
                }
                Item {
                    width: parent.width
                    height: Math.max(barcode.height, catalog.height)

                    Barcode {
                        id: barcode
                        objectName: "barcode"
                        anchors.bottom: parent.bottom
                        width: 120
                        height: 26
                        bars: box.cover.barcode
                        textureScale: box.pixelScale
                        pointScale: box.s
                    }
                    PlainText {
                        id: catalog
                        objectName: "catalog"
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        width: Math.min(implicitWidth, parent.width - barcode.width - 4 / box.s)
                        horizontalAlignment: Text.AlignRight
                        text: box.cover.catalogNo
                        font.family: Station.monoFont
                        font.pixelSize: 10
                        color: box.navy
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 6
                        elide: Text.ElideRight
                    }
                }
            }
        }

        // The frame line is centred on the outline 10 in from the edge.
        Rectangle {
            x: 10 - 1.5
            y: 10 - 1.5
            width: 300 + 3
            height: 480 + 3
            color: "transparent"
            border.color: box.navy
            border.width: 3
        }
    }
}
