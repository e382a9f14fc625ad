import QtQuick
import Quillbay.Toolkit
import Quillbay.Covers
import Quillbay.State

// One shelf (a row of the Store's shelves): name and count badge, the bodies and years caption,
// and a scrolling strip of boxes. Left and right move along the strip and scroll it;
// picked(tape) when a box is chosen.
FocusScope {
    id: root
    required property string name
    required property string bodiesCaption
    required property string yearSpan
    // every cover on the shelf, the badge's number
    required property int count
    // the boxes, each a cover and its tape
    required property CoversModel covers
    signal picked(tape tape)
    readonly property alias strip: strip
    readonly property int currentIndex: strip.currentIndex
    // True once the boxes that fit across the strip, the ones seen first, are built.
    readonly property bool cardsReady: _cardsReady
    property bool _cardsReady: false
    function _checkCards() {
        if (_cardsReady || strip.width <= 0)
            return
        const n = Math.min(strip.count,
                           Math.ceil((strip.width - strip.leftMargin) / (strip.cardWidth + strip.spacing)))
        for (let i = 0; i < n; ++i) {
            const slot = strip.itemAtIndex(i)
            if (!slot || !slot.ready)
                return
        }
        _cardsReady = true
    }

    implicitHeight: column.implicitHeight

    // Focus the card nearest to sceneX (a centre in scene coordinates).
    function focusNearest(sceneX) {
        if (strip.count === 0)
            return false
        const local = strip.contentItem.mapFromItem(null, sceneX, 0).x
        let best = -1, bestDist = Infinity
        for (let i = 0; i < strip.count; ++i) {
            const centre = strip.leftMargin + i * (strip.cardWidth + strip.spacing) + strip.cardWidth / 2
            const d = Math.abs(centre - local)
            if (d < bestDist) { bestDist = d; best = i }
        }
        strip.currentIndex = best
        strip.forceActiveFocus()
        return true
    }
    function focusedCentreX() {
        const item = strip.currentItem
        if (!item)
            return strip.mapToItem(null, strip.width / 2, 0).x
        return item.mapToItem(null, item.width / 2, 0).x
    }

    Column {
        id: column
        width: parent.width
        spacing: 18

        Item {
            id: heading
            width: parent.width
            height: Math.max(name.height, badge.y + badge.height)

            PlainText {
                id: name
                objectName: "shelfName"
                width: Math.min(implicitWidth, parent.width - badge.width - 16)
                text: root.name
                font.family: Station.systemFont
                font.pixelSize: 38
                font.weight: Font.Black
                color: Station.legible(Station.cream)
                elide: Text.ElideRight
            }
            Rectangle {
                id: badge
                objectName: "badge"
                x: name.width + 16
                // baselines of name and count line up
                y: Math.max(0, name.baselineOffset - 4 - countText.baselineOffset)
                width: countText.implicitWidth + 24
                height: countText.implicitHeight + 8
                radius: height / 2
                color: Station.gold
                PlainText {
                    id: countText
                    objectName: "badgeText"
                    x: 12
                    y: 4
                    text: RentalText.integer(root.count)
                    font.family: Station.monoFont
                    font.pixelSize: Units.fontCaption
                    font.weight: Font.DemiBold
                    color: Station.legible(Station.navy)
                }
            }
        }

        PlainText {
            id: caption
            objectName: "caption"
            width: parent.width
            text: RentalText.shelfCaption(root.bodiesCaption, root.yearSpan)
            font.family: Station.systemFont
            font.pixelSize: Units.fontCaption
            color: Station.legible(Station.teal)
            elide: Text.ElideRight
        }

        FocusScope {
            id: section
            readonly property bool focusSection: true
            width: parent.width
            height: 34 + 250 * 1.5625 + 34
            focus: true

            ListView {
                id: strip
                objectName: "strip"
                Accessible.role: Accessible.List
                Accessible.name: RentalText.shelfName(root.name, root.count)
                readonly property real cardWidth: 250
                // The strip reaches 12 past the row on each side so a focused box at either
                // end has room to grow (1.08 of 250) without being cut by the clip.
                anchors.fill: parent
                anchors.leftMargin: -12
                anchors.rightMargin: -12
                orientation: ListView.Horizontal
                focus: true
                clip: true
                spacing: 40
                leftMargin: 18
                rightMargin: 18
                boundsBehavior: Flickable.StopAtBounds
                interactive: false
                keyNavigationEnabled: false
                reuseItems: true
                cacheBuffer: 290
                model: root.covers
                // Keeps the chosen box clear of the edges as the strip scrolls.
                highlight: Item {}
                highlightFollowsCurrentItem: true
                highlightRangeMode: ListView.ApplyRange
                preferredHighlightBegin: 46 + 18
                preferredHighlightEnd: width - 46 - 18
                highlightMoveDuration: 160
                highlightMoveVelocity: -1

                onCountChanged: root._checkCards()
                onWidthChanged: root._checkCards()

                // Qt 6.4's qmllint reads an id from outside a component as unqualified (and takes
                // section, the shelf's id, for the ListView's section property)
                // qmllint disable unqualified
                delegate: FocusScope {
                    id: slot
                    required property cover cover
                    required property tape tape
                    required property int index
                    readonly property bool ready: card.status === Loader.Ready
                    width: 250
                    height: section.height
                    onReadyChanged: if (ready) root._checkCards()

                    // Built a little at a time between frames, so a shelf coming into view
                    // does not stall the scroll; an empty slot holds the place meanwhile.
                    Loader {
                        id: card
                        y: 34
                        width: 250
                        height: 250 * 1.5625
                        focus: true
                        asynchronous: true
                        sourceComponent: CardButton {
                            focus: true
                            cornerRadius: 0
                            focusScale: 1.08
                            accessibleName: slot.cover.title
                            accessibleDescription: RentalText.boxDescription(slot.cover, slot.tape)
                            onClicked: root.picked(slot.tape)
                            VHSShelfCard {
                                width: 250
                                cover: slot.cover
                            }
                        }
                    }
                }
                // qmllint enable unqualified

                Keys.onPressed: (event) => {
                    const c = Remote.command(event)
                    if (c === "left") {
                        if (currentIndex > 0)
                            decrementCurrentIndex()
                        event.accepted = true
                    } else if (c === "right") {
                        if (currentIndex < strip.count - 1)
                            incrementCurrentIndex()
                        event.accepted = true
                    }
                }
            }
        }
    }
}
