import QtQuick

// NightGradient: the full-screen night backdrop, navy at the top to (5, 7, 15) at the bottom.
// Place it first in a screen with anchors.fill: parent.
Rectangle {
    gradient: Station.nightGradient
}
