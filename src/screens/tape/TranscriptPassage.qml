import QtQuick
import Quillbay.Tape
import Quillbay.Toolkit
// One paragraph of the transcript reader. It lights up while it has the focus.
// Its text is printed once into a texture the size of its screen pixels: a scroll or the
// light-up then moves or fades that texture, and no frame draws the glyphs again. The light-up
// animates opacities only.
// To assistive technology it is a focusable paragraph holding its text.
// matches: the searched words it holds, [{start, length}] in UTF-16 units of text; they are
// coloured over the plain text (gold, and teal for the one at currentMatch, a start, -1 none).
FocusScope {
    id: passage

    property string text
    property var matches: []
    property int currentMatch: -1
    readonly property bool focused: activeFocus
    readonly property bool marked: matches.length > 0
    Accessible.role: Accessible.Paragraph
    Accessible.name: text
    Accessible.focusable: true
    Accessible.focused: activeFocus
    // One line of text: what a scroll through a passage taller than the view moves by.
    readonly property real lineStep: metrics.height + 10

    implicitHeight: print.textHeight + 32

    // The top of the line holding text position pos, in the passage's coordinates.
    function lineTop(pos) {
        return marked && markedBody.item ? print.y + (markedBody.item as TextEdit).positionToRectangle(pos).y : 0
    }

    FontMetrics { id: metrics; font: body.font }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Station.gold
        opacity: passage.focused ? 0.35 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }

    // The text, in a box rounded up to whole screen pixels, so that its texture is drawn texel
    // for pixel (nearest, never smoothed) wherever the scroll leaves it. A passage too tall for
    // a texture is drawn as text.
    Item {
        id: print
        readonly property real textHeight: passage.marked ? markedBody.implicitHeight : body.implicitHeight
        readonly property real pixels: (Stage.canvas ? Stage.canvas.scale : 1) * Screen.devicePixelRatio
        x: 24
        y: 16
        width: Math.ceil((passage.width - 48) * pixels) / pixels
        height: Math.ceil(textHeight * pixels) / pixels
        layer.enabled: width * pixels <= 4096 && height * pixels <= 4096
        layer.smooth: false
        // Qt.size makes a QSizeF, which QML converts to this QSize property
        layer.textureSize: Qt.size(Math.round(width * pixels), Math.round(height * pixels)) // qmllint disable type
        opacity: passage.focused ? 1 : 0.72
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

        PlainText {
            id: body
            Accessible.ignored: true
            width: passage.width - 48
            visible: !passage.marked
            text: passage.marked ? "" : passage.text
            wrapMode: Text.Wrap
            font.family: Station.systemFont
            font.pixelSize: Units.fontLead
            lineHeightMode: Text.FixedHeight
            lineHeight: passage.lineStep
            color: Station.legible(Station.navy)
        }

        // A passage with matches: the same text, plain, in a read-only document whose matched
        // words get character formats.
        Loader {
            id: markedBody
            width: passage.width - 48
            active: passage.marked
            // Qt 6.4's qmllint reads an id from outside a component as unqualified
            // qmllint disable unqualified
            sourceComponent: TextEdit {
                id: edit
                Accessible.ignored: true
                width: markedBody.width
                text: passage.text
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: false
                selectByKeyboard: false
                activeFocusOnPress: false
                cursorVisible: false
                wrapMode: TextEdit.Wrap
                font: body.font
                color: Station.legible(Station.navy)
                MatchHighlighter {
                    document: edit.textDocument
                    lineHeight: passage.lineStep
                    matches: passage.matches
                    current: passage.currentMatch
                    matchFill: Station.gold
                    matchInk: Station.navy
                    currentFill: Station.teal
                    currentInk: Station.cream
                }
            }
            // qmllint enable unqualified
        }
    }

    Rectangle {
        width: 6
        height: passage.height
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        radius: 2
        color: Station.teal
        opacity: passage.focused ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
}
