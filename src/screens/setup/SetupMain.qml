import QtQuick
import Quillbay.Toolkit
// The application's window on a first start: the setup screen in the root scene.
RootScene {
    SetupView {
        anchors.fill: parent
        focus: true
    }
}
