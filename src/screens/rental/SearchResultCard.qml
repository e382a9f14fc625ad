import QtQuick
import Quillbay.Toolkit
import Quillbay.Covers
import Quillbay.Tape
// One search result: the tape's shelf card at width 230 in a card button (focus lifts and
// grows it). Select opens the tape.
CardButton {
    id: card

    required property var tape
    signal chosen()

    accessibleName: tape.title || ""
    cornerRadius: 6
    onClicked: chosen()

    VHSShelfCard {
        width: 230
        cover: TapeFormat.cover(card.tape)
    }
}
