import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.News

// Colour bars, the dark card with the countdown and status line, the ticker at the bottom.
// The card is copied into each frame (StillCopy): what a screen lays over it must be
// translucent (the tuner strip, the number being entered), as an opaque item would be drawn
// first and copied over.
Item {
    id: standby
    property newsStatus news
    property bool checking: true
    property bool unreachable: false   // the hub didn't answer: no promise of a broadcast

    readonly property string programTitle: news.programTitle
    readonly property string programNote: news.programNote
    // Assistive technology reads the card when it gains focus, the countdown as it stood then:
    // a name bound to the ticking clock would be announced again every second.
    property string _spoken: ""
    Accessible.role: Accessible.StaticText
    Accessible.name: _spoken
    Accessible.focusable: true
    Accessible.focused: activeFocus
    onActiveFocusChanged: if (activeFocus) _spoken = spokenNow()
    function spokenNow() {
        return [qsTr("5 O'Clock News, off the air"), countdown.spoken(), programTitle, programNote,
                unreachable ? qsTr("The hub can't be reached right now") : checking ? qsTr("Checking the tower")
                            : qsTr("Transmission will resume")]
            // Qt 6.4's qmllint types a JS array as a QVariantList, without Array's methods
            .filter(t => t !== "").map(t => /[.!?…]$/.test(t) ? t : t + ".").join(" ") // qmllint disable type
    }

    // Text may wrap inside the card's widest content area.
    readonly property real maxContent: Math.min(1500, width) - 180

    // The card's frame: 90 of margin either side, 56 above and below, and as wide as the screen
    // allows up to 1500 (the frame is flexible: it does not hug the text).
    readonly property real cardWidth: Math.min(width, 1500)
    readonly property real cardHeight: content.height + 112
    readonly property real cardX: (width - cardWidth) / 2
    readonly property real cardY: (height - ticker.height - cardHeight) / 2

    // Everything above the ticker but the countdown changes only with the hub's news: drawn
    // into one texture at the pixel size it shows at, and copied into every frame while the
    // ticker crawls, instead of blending the bars, the shadow, the card and its texts each time.
    Item {
        id: still
        anchors.fill: parent

        // The copy is opaque: the bars' half-transparent band shows the screen's black.
        Rectangle {
            anchors.fill: parent
            color: "black"
        }
        ColorBars {
            anchors.fill: parent
            bars: Station.standardBars()
        }
        RectangularGlow {
            x: standby.cardX
            y: standby.cardY
            width: standby.cardWidth
            height: standby.cardHeight
            glowRadius: 30
            spread: 0
            cornerRadius: 30
            color: Qt.rgba(0, 0, 0, 0.5)
        }
        Rectangle {
            x: standby.cardX
            y: standby.cardY
            width: standby.cardWidth
            height: standby.cardHeight
            color: Qt.alpha(Station.ink, 0.97)
            border.color: Qt.alpha(Station.paper, 0.18)
            border.width: 2
        }

        Column {
            id: content
            x: standby.cardX + (standby.cardWidth - width) / 2
            y: standby.cardY + 56
            spacing: 24

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("5 O'CLOCK NEWS")
                font.family: Station.systemFont
                font.pixelSize: 92
                font.weight: Font.Black
                font.letterSpacing: 8
                color: Station.legible(Station.paper)
            }
            StationLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Quillbay Television")
                size: Units.fontBodyLarge
                color: Station.legible(Station.olive)
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 420
                height: 3
                color: Station.copper
            }
            // The countdown's place: it ticks every second, so it has a texture of its own.
            Item {
                id: countdownSlot
                anchors.horizontalCenter: parent.horizontalCenter
                width: countdown.width
                height: countdown.height
            }
            PlainText {
                visible: standby.programTitle !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, standby.maxContent)
                text: standby.programTitle
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Station.systemFont
                font.pixelSize: Units.fontLead
                color: Station.legible(Qt.alpha(Station.paper, 0.9))
            }
            PlainText {
                visible: standby.programNote !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, standby.maxContent)
                text: standby.programNote
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Station.systemFont
                font.pixelSize: Units.fontCaption
                color: Station.legible(Qt.alpha(Station.paper, 0.6))
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: statusRow.width
                height: statusRow.height + 6
                Row {
                    id: statusRow
                    y: 6
                    spacing: 14
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        radius: 7
                        color: standby.unreachable ? Station.signalRed : standby.checking ? Station.olive : Station.copper
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: standby.unreachable ? qsTr("THE HUB CAN'T BE REACHED RIGHT NOW — THIS SET KEEPS TRYING")
                            : standby.checking ? qsTr("CHECKING THE TOWER…") : qsTr("TRANSMISSION WILL RESUME — THIS SET IS WATCHING THE TOWER")
                        font.family: Station.monoFont
                        font.pixelSize: 21
                        font.weight: Font.DemiBold
                        font.letterSpacing: 3
                        color: Station.legible(Qt.alpha(Station.paper, 0.7))
                    }
                }
            }
        }
    }

    // Pixels per design pixel on this screen: the textures are drawn at the size they show at.
    readonly property real pixelScale: (Stage.canvas ? Stage.canvas.scale : 1) * Screen.devicePixelRatio

    ShaderEffectSource {
        id: stillTexture
        width: standby.width
        height: standby.height - ticker.height
        sourceItem: still
        sourceRect: Qt.rect(0, 0, width, height)
        // Qt.size makes a QSizeF, which QML converts to this QSize property
        textureSize: Qt.size(Math.round(width * standby.pixelScale), Math.round(height * standby.pixelScale)) // qmllint disable type
        hideSource: true
        // Drawn only through the copy.
        opacity: 0
    }
    StillCopy {
        width: stillTexture.width
        height: stillTexture.height
        source: stillTexture
    }

    // The countdown ticks every second: it is drawn on what the picture has behind it, on
    // whole pixels, into a small texture of its own that is copied into each frame likewise.
    Item {
        id: countdownBox
        readonly property real fromX: content.x + countdownSlot.x
        readonly property real fromY: content.y + countdownSlot.y
        x: Math.floor(fromX)
        y: Math.floor(fromY)
        width: Math.ceil(fromX + countdownSlot.width) - x
        height: Math.ceil(fromY + countdownSlot.height) - y

        ShaderEffectSource {
            anchors.fill: parent
            sourceItem: still
            sourceRect: Qt.rect(countdownBox.x, countdownBox.y, countdownBox.width, countdownBox.height)
            // Qt.size makes a QSizeF, which QML converts to this QSize property
            textureSize: Qt.size(Math.round(width * standby.pixelScale), Math.round(height * standby.pixelScale)) // qmllint disable type
        }
        Countdown {
            id: countdown
            x: countdownBox.fromX - countdownBox.x
            y: countdownBox.fromY - countdownBox.y
            nextBroadcast: standby.news.nextBroadcast
            label: standby.news.nextBroadcastLabel
        }
    }
    ShaderEffectSource {
        id: countdownTexture
        x: countdownBox.x
        y: countdownBox.y
        width: countdownBox.width
        height: countdownBox.height
        sourceItem: countdownBox
        // Qt.size makes a QSizeF, which QML converts to this QSize property
        textureSize: Qt.size(Math.round(width * standby.pixelScale), Math.round(height * standby.pixelScale)) // qmllint disable type
        hideSource: true
        opacity: 0
    }
    StillCopy {
        x: countdownTexture.x
        y: countdownTexture.y
        width: countdownTexture.width
        height: countdownTexture.height
        source: countdownTexture
    }

    // Where focus is: a ring around the card while it holds it (down from the tuner strip).
    Rectangle {
        objectName: "cardFocus"
        visible: standby.activeFocus
        x: standby.cardX - 8
        y: standby.cardY - 8
        width: standby.cardWidth + 16
        height: standby.cardHeight + 16
        color: "transparent"
        border.color: Station.gold
        border.width: 5
        radius: 4
    }

    TickerCrawl {
        id: ticker
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        height: 64
        lines: standby.news.ticker
    }
}
