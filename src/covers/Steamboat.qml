import QtQuick
import Quillbay.Covers
// The paddle steamer of the box art, drawn to the width it is given (132 x 84 design box).
SteamboatCanvas {
}
