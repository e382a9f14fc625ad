import QtQuick
import Quillbay.Toolkit
import Quillbay.News

// The row of station buttons along the top edge of the news screen. The tuned station's button
// is marked selected for assistive technology, and focus follows it whenever it changes (by any
// key); focusCurrent() puts focus on it. `announcement` is said by the focused tuned button, as
// its description: what the channel is doing now (live, off the air, checking).
FocusScope {
    id: strip
    property var stations: []
    property tunerStation current
    property string announcement: ""
    signal pick(var station)

    function focusCurrent() {
        for (let i = 0; i < buttons.count; ++i) {
            const b = buttons.itemAt(i)
            if (b && b.isCurrent)
                return b.forceActiveFocus()
        }
        strip.forceActiveFocus()
    }
    // Qt 6.4's qmllint takes Qt.callLater for a property
    onCurrentChanged: if (activeFocus) Qt.callLater(focusCurrent) // qmllint disable type

    implicitHeight: row.implicitHeight + 28

    // A new station list rebuilds the buttons and the focused one goes with them: focus returns
    // to the button of the same station (by path), or to the first.
    property string _focusedPath: ""
    // Qt 6.4's qmllint takes Qt.callLater for a property
    onStationsChanged: Qt.callLater(_keepFocus) // qmllint disable type
    function _keepFocus() {
        if (!strip.activeFocus)
            return
        let first = null
        for (let i = 0; i < buttons.count; ++i) {
            const b = buttons.itemAt(i)
            if (!b)
                continue
            if (b.activeFocus)
                return
            if (!first)
                first = b
            if (b.modelData.path === _focusedPath)
                return b.forceActiveFocus()
        }
        if (first)
            first.forceActiveFocus()
    }

    Rectangle {
        anchors.fill: parent
        // Never quite opaque: the standby card is copied over opaque items under it.
        color: Qt.alpha(Station.ink, Station.highContrast ? 0.985 : 0.9)
    }

    Row {
        id: row
        x: 50
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        StationLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("channels")
            size: Units.fontLabel
            color: Station.legible(Qt.alpha(Station.paper, 0.6))
        }

        Repeater {
            id: buttons
            model: strip.stations
            delegate: Focusable {
                id: button
                required property var modelData
                required property int index
                readonly property bool isCurrent: modelData.number === strip.current.number

                anchors.verticalCenter: parent.verticalCenter
                width: label.implicitWidth + 40
                height: label.implicitHeight + 20
                scale: isFocused ? 1.06 : 1.0
                Behavior on scale { enabled: !Station.reducedMotion; NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                accessibleName: qsTr("Channel %1, %2").arg(modelData.number).arg(modelData.label)
                Accessible.selectable: true
                Accessible.selected: isCurrent
                // Qt 6.4's qmllint reads an id from outside a component as unqualified
                // qmllint disable unqualified
                Accessible.description: isCurrent && isFocused ? strip.announcement : ""
                onActivated: strip.pick(button.modelData)
                onActiveFocusChanged: if (activeFocus) strip._focusedPath = modelData.path
                // qmllint enable unqualified

                // The focused button lights up, but stays dark under the tuned station's red
                // number (and under every text with high contrast), which would fade into it.
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: !button.isFocused ? Qt.alpha(Station.paper, 0.08)
                         : button.isCurrent ? Qt.alpha(Station.ink, 0.985)
                         : Station.highContrast ? Qt.alpha(Station.paper, 0.08) : Qt.alpha(Station.paper, 0.22)
                    border.color: button.isFocused ? Qt.alpha(Station.paper, 0.8) : "transparent"
                    border.width: button.isFocused && button.isCurrent ? 3 : 2
                }

                Row {
                    id: label
                    anchors.centerIn: parent
                    spacing: 10
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: button.modelData.number
                        font.family: Station.systemFont
                        font.pixelSize: Units.fontBody
                        font.weight: Font.Black
                        color: Station.legible(button.isCurrent ? Station.signalRed : Station.paper)
                    }
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: button.modelData.label
                        maximumLineCount: 1
                        font.family: Station.systemFont
                        font.pixelSize: Units.fontCaption
                        color: Station.legible(Qt.alpha(Station.paper, 0.85))
                    }
                }
            }
        }
    }
}
