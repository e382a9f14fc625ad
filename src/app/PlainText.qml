import QtQuick

// PlainText { text; ... }: a Text that shows its text as typed, never as markup. Everything
// that shows hub text uses it, so "<b>" in a title arrives on screen as "<b>".
Text {
    textFormat: Text.PlainText
}
