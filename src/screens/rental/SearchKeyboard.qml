import QtQuick
import Quillbay.Toolkit
// An on-screen keyboard for the remote: arrows walk the keys, select types the focused one.
// "Search" submits. The letters of the screens' language that carry accents (Qt.uiLanguage: é, è,
// ç ... in French, á, ñ, ü ... in Spanish) get a row of their own under the alphabet. Typing on a
// hardware keyboard while a key has the focus still types, and Backspace deletes (it is not back
// here). Each key is a button to assistive technology.
// An arrow that would leave the keys is left to the toolkit, which moves focus on.
// symbols (the row under the letters) and submitLabel let another screen type something else
// than a search (an address: ".:/").
FocusScope {
    id: keyboard
    property string symbols: "1234567890-'."
    property string submitLabel: qsTr("Search")

    signal typed(string text)
    signal erased()
    signal submitted()

    activeFocusOnTab: true
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Keyboard")

    // The accented letters of each language the screens speak; none for English.
    readonly property var accentedLetters: ({ "es": "áéíóúüñ", "fr": "àâçéèêëîïôùûü" })
    readonly property string accents: accentedLetters[String(Qt.uiLanguage).slice(0, 2)] || ""
    readonly property var rows: [
        "abcdefghijklm".split(""),
        "nopqrstuvwxyz".split("")
    // Qt 6.4's qmllint types a JS array as a QVariantList, without Array's methods
    ].concat(accents.length > 0 ? [accents.split("")] : []).concat([ // qmllint disable type
        keyboard.symbols.split(""),
        ["space", "delete", "search"]
    ])
    property int row: 0
    property int column: 0
    readonly property real keySize: 56
    readonly property real gap: 8

    implicitWidth: 13 * keySize + 12 * gap
    implicitHeight: rows.length * keySize + (rows.length - 1) * gap

    function keyWidth(r, label) {
        if (r < rows.length - 1)
            return keySize
        // the bottom row shares the full width in three
        return (implicitWidth - 2 * gap) / 3
    }

    function press(label) {
        if (label === "space")
            typed(" ")
        else if (label === "delete")
            erased()
        else if (label === "search")
            submitted()
        else
            typed(label)
    }

    // What a key shows: the letter, or the name of a wide key.
    function caption(label) {
        return label === "space" ? qsTr("space") : label === "delete" ? qsTr("delete")
             : label === "search" ? keyboard.submitLabel : label
    }

    // false when the move would leave the keys
    function move(dr, dc) {
        if (dr !== 0) {
            const nr = row + dr
            if (nr < 0 || nr >= rows.length)
                return false
            // keep roughly the same horizontal place between the letter rows and the wide keys
            const x = (column + 0.5) / rows[row].length
            row = nr
            column = Math.min(rows[nr].length - 1, Math.floor(x * rows[nr].length))
            return true
        }
        const nc = column + dc
        if (nc < 0 || nc >= rows[row].length)
            return false
        column = nc
        return true
    }

    Keys.onPressed: (event) => {
        const cmd = Remote.command(event)
        if (cmd === "up" || cmd === "down" || cmd === "left" || cmd === "right") {
            const dr = cmd === "up" ? -1 : cmd === "down" ? 1 : 0
            const dc = cmd === "left" ? -1 : cmd === "right" ? 1 : 0
            if (!move(dr, dc))
                return
        }
        else if (cmd === "select") press(rows[row][column])
        else if (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace) erased()
        else if (event.text.length === 1 && event.text >= " " && cmd !== "back") typed(event.text)
        else return
        event.accepted = true
    }

    Column {
        spacing: keyboard.gap
        Repeater {
            model: keyboard.rows.length
            // Qt 6.4's qmllint reads an id from outside a component (keyboard, keyRow) as unqualified
            // qmllint disable unqualified
            Row {
                id: keyRow
                required property int index
                spacing: keyboard.gap
                Repeater {
                    model: keyboard.rows[keyRow.index]
                    Rectangle {
                        id: key
                        required property string modelData
                        required property int index
                        readonly property bool current: keyboard.activeFocus && keyboard.row === keyRow.index
                                                        && keyboard.column === index
                        width: keyboard.keyWidth(keyRow.index, modelData)
                        height: keyboard.keySize
                        radius: 8
                        color: current ? Station.cream : Qt.rgba(1, 1, 1, 0.1)
                        scale: current ? 1.08 : 1
                        z: current ? 1 : 0
                        Behavior on scale { enabled: !Station.reducedMotion; NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData === "space" ? qsTr("Space") : modelData === "delete" ? qsTr("Delete")
                                       : keyboard.caption(modelData)
                        Accessible.focusable: true
                        Accessible.focused: current
                        Accessible.onPressAction: keyboard.press(modelData)
                        Text {
                            anchors.centerIn: parent
                            Accessible.ignored: true
                            text: keyboard.caption(key.modelData)
                            font.family: Station.systemFont
                            font.pixelSize: key.modelData.length > 1 ? Units.fontCaption : Units.fontBodyLarge
                            color: Station.legible(key.current ? Station.navy : Station.cream)
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
