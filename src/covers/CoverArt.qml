import QtQuick
import Quillbay.Covers
// The night river scene of a box, tinted with the cover's hue; boxScale is the box's scale.
CoverArtCanvas {
    property cover cover
    hue: cover.hue
}
