import QtQuick
import Quillbay.Toolkit
import Quillbay.Covers
import Quillbay.State

// One search result (a row of the search's covers): the tape's shelf card at width 230 in a card
// button (focus lifts and grows it). Select opens the tape.
CardButton {
    id: card

    required property tape tape
    required property cover cover
    signal chosen()

    accessibleName: tape.title
    accessibleDescription: RentalText.boxDescription(cover, tape)
    cornerRadius: 6
    onClicked: chosen()

    VHSShelfCard {
        width: 230
        cover: card.cover
    }
}
