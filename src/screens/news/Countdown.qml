import QtQuick
import Quillbay.Toolkit
import Quillbay.News
// The ticking clock to the next broadcast, redrawn once a second.
Column {
    id: countdown
    property string nextBroadcast
    property string label

    property var state_: NewsText.countdown(nextBroadcast, label)
    function tick() { state_ = NewsText.countdown(nextBroadcast, label) }
    onNextBroadcastChanged: tick()
    onLabelChanged: tick()
    // The countdown as a sentence, at this moment.
    function spoken() {
        // A map from C++ (QVariantMap), whose keys Qt 6.4's qmllint can't know
        // qmllint disable type
        const now = NewsText.countdown(nextBroadcast, label)
        if (now.counting)
            return qsTr("Next broadcast in %1, %2").arg(now.clock).arg(now.when)
        return now.hasTarget ? qsTr("No broadcast scheduled, last on the schedule %1").arg(now.when)
                             : qsTr("No broadcast scheduled")
        // qmllint enable type
    }

    spacing: 10

    Timer {
        interval: 1000
        repeat: true
        running: countdown.visible
        triggeredOnStart: true
        onTriggered: countdown.tick()
    }

    PlainText {
        visible: countdown.state_.counting
        anchors.horizontalCenter: parent.horizontalCenter
        text: countdown.state_.clock
        font.family: Station.monoFont
        font.pixelSize: Units.fontDisplay
        font.weight: Font.Bold
        color: Station.legible(Station.copper)
    }
    StationLabel {
        visible: countdown.state_.counting
        anchors.horizontalCenter: parent.horizontalCenter
        text: countdown.state_.when
        size: Units.fontCaption
        color: Station.legible(Qt.alpha(Station.paper, 0.7))
    }
    StationLabel {
        visible: !countdown.state_.counting
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("no broadcast scheduled")
        size: Units.fontBodyLarge
        color: Station.legible(Qt.alpha(Station.paper, 0.65))
    }
    StationLabel {
        visible: !countdown.state_.counting && countdown.state_.hasTarget
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("last on the schedule · %1").arg(countdown.state_.when)
        size: Units.fontSmall
        color: Station.legible(Qt.alpha(Station.paper, 0.4))
    }
}
