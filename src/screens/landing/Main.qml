import QtQuick
import Quillbay.Toolkit
// The application's window: the landing screen in the root scene.
RootScene {
    LandingView {
        anchors.fill: parent
        focus: true
    }
}
