import QtQuick
import QtQuick.Controls.Basic as Basic
import Quillbay.Toolkit
import Quillbay.Covers
// What the rental screen draws, shown once under the landing screen so the first opening of the rental screen
// finds its shaders built: a box as it stands focused on a shelf, a shelf's heading, the
// header, the status panel, the scroll bar. Hub data plays no part: the box is a made-up one.
PipelineWarmup {
    id: root
    readonly property cover cover: MadeUpCover.cover

    // A box's parts one at a time (each builds shaders of its own), then the box as it stands
    // focused on a shelf.
    Component {
        SoftShadow { width: 322; height: 463; blur: 36; color: Qt.rgba(0, 0, 0, 0.7) }
    }
    // Qt 6.4's qmllint reads an id from outside a component as unqualified
    // qmllint disable unqualified
    Component {
        CoverArt { width: 234; height: 195; cover: root.cover; boxScale: 1; textureScale: 0.78 }
    }
    Component {
        Barcode { width: 120; height: 26; bars: root.cover.barcode; textureScale: 0.78; pointScale: 0.78 }
    }
    Component {
        Item {
            width: 250
            height: 250 * 1.5625
            scale: 1.08
            SoftShadow {
                anchors.fill: parent
                anchors.margins: -36
                blur: 36
                color: Qt.rgba(0, 0, 0, 0.7)
            }
            VHSShelfCard { width: 250; cover: root.cover }
        }
    }
    // qmllint enable unqualified
    Component {
        Rectangle {
            width: 64
            height: 30
            radius: height / 2
            color: Station.gold
            PlainText { x: 12; y: 4; text: "12"; font.family: Station.monoFont; color: Station.navy }
        }
    }
    Component {
        RentalHeader { width: 1780; total: 12; stockCount: 12 }
    }
    Component {
        StatusPanel { width: 1920; height: 1080; loading: true }
    }
    Component {
        Basic.ScrollBar {
            width: 12
            height: 400
            size: 0.5
            policy: Basic.ScrollBar.AlwaysOn
            palette.mid: Station.alpha(Station.cream, 0.35)
            palette.dark: Station.alpha(Station.cream, 0.6)
        }
    }
}
