import QtQuick
import Quillbay.Toolkit
// MiniColorBars { bars: [colours] }: one block per colour, left to right, sharing the width
// equally and filling the height; radius rounds (clips) the row's outer corners.
BlockRow {
    property var bars: []
    colors: bars || []
}
