import QtQuick
import Quillbay.Tape
import Quillbay.Toolkit
// One paragraph of the transcript reader. It lights up while it has the focus.
// The light-up animates opacities only, which redraws without rebuilding the text.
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

    implicitHeight: (marked ? markedBody.implicitHeight : body.implicitHeight) + 32

    // The top of the line holding text position pos, in the passage's coordinates.
    function lineTop(pos) {
        return marked && markedBody.item ? markedBody.y + (markedBody.item as TextEdit).positionToRectangle(pos).y : 0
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

    PlainText {
        id: body
        Accessible.ignored: true
        x: 24
        y: 16
        width: passage.width - 48
        visible: !passage.marked
        text: passage.marked ? "" : passage.text
        wrapMode: Text.Wrap
        font.family: Station.systemFont
        font.pixelSize: Units.fontLead
        lineHeightMode: Text.FixedHeight
        lineHeight: passage.lineStep
        color: Station.legible(Station.navy)
        opacity: passage.focused ? 1 : 0.72
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }

    // A passage with matches: the same text, plain, in a read-only document whose matched
    // words get character formats.
    Loader {
        id: markedBody
        x: 24
        y: 16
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
            opacity: passage.focused ? 1 : 0.72
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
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
