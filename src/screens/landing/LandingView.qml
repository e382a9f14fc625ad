import QtQuick
import QtQuick.Window
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.News
// The first screen: masthead, the two doors, the status line. Loads the hub data on its first
// appearance and again at every play/pause, and asks the hub every few seconds whether it is
// still there, so the doors never show an old broadcast as live; the doors present the news
// and the rental screen, the menu key the settings. While the news door's lamp breathes, the rest
// of the screen is copied into each frame from a still picture and only the lamp is drawn anew.
FocusScope {
    id: root
    property alias showNews: newsPresentation.presented
    property alias showStore: storePresentation.presented
    property alias showSettings: settingsPresentation.presented

    readonly property tvStatus status: Store.status
    readonly property newsStatus news: status.news
    readonly property catalogSummary reelhaven: status.reelhaven
    readonly property string errorText: Store.lastError
    // From the first frame: the first load is asked for only once the screen has appeared.
    property bool _asked: false
    readonly property bool tuningIn: !Store.hasLoadedOnce && (Store.isLoading || !_asked)

    // Under everything: the rental screen's first frame is drawn here once, out of sight, soon after start.
    Loader {
        id: warmup
        active: root._warm.length > 0 && !root._warmedUp
        asynchronous: true
        source: "qrc:/Quillbay/Rental/RentalWarmup.qml"
        Connections {
            target: warmup.item
            function onDoneChanged() { root._warmedUp = true }
        }
    }
    // Everything but the presentations and the breathing lamp's light.
    Item {
        id: still
        anchors.fill: parent

        NightGradient { anchors.fill: parent }

        Column {
            id: masthead
            anchors.top: parent.top
            anchors.topMargin: 40
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            PlainText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "QUILLBAY"
                font.pixelSize: 78
                font.weight: Font.Black
                font.letterSpacing: 14
                color: Station.legible(Station.cream)
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 640
                height: 4
                color: Station.gold
            }
            StationLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: HubInfo.hostName
                size: Units.fontCaption
                color: Station.legible(Station.alpha(Station.cream, 0.65))
            }
        }

        Row {
            id: doors
            anchors.horizontalCenter: parent.horizontalCenter
            // midway between masthead and status line (two equal spacers)
            y: masthead.y + masthead.height
               + Math.max(0, (statusLine.y - masthead.y - masthead.height - height) / 2)
            spacing: 64
            leftPadding: 80
            rightPadding: 80

            CardButton {
                id: newsDoorButton
                accessibleName: qsTr("5 O'Clock News")
                accessibleDescription: newsDoor.doorLine
                onClicked: root.showNews = true
                NewsDoor { id: newsDoor; news: root.news; unreachable: Store.hubUnreachable }
            }
            CardButton {
                id: storeDoorButton
                accessibleName: qsTr("Reelhaven Home Video")
                accessibleDescription: storeDoor.stockLine
                onClicked: root.showStore = true
                StoreDoor {
                    id: storeDoor
                    unreachable: Store.hubUnreachable
                    // A qint64 field, a type Qt 6.4's qmllint does not know
                    tapes: root.reelhaven.tapes // qmllint disable type
                    markets: root.reelhaven.markets.length
                }
            }
        }

        Item {
            id: statusLine
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            width: parent.width
            height: 40
            PlainText {
                objectName: "statusText"
                anchors.centerIn: parent
                text: root.errorText !== "" ? root.errorText
                    : root.tuningIn ? qsTr("Tuning in\u2026") : qsTr("Press \u25b6\ufe0e to refresh")
                font.pixelSize: root.errorText !== "" || root.tuningIn ? Units.fontCaption : Units.fontSmall
                color: Station.legible(root.errorText !== "" ? Station.signalRed
                     : root.tuningIn ? Station.alpha(Station.cream, 0.6) : Station.alpha(Station.cream, 0.4))
            }
        }
    }

    // While the lamp breathes nothing else on the screen moves, yet every step of the breath
    // would draw the whole screen again (the scene graph has no partial redraw): the rest is
    // drawn once into a texture at the pixel size it shows at and copied into each frame, and
    // the lamp's light, left out of the picture, is drawn over the copy where it stands. A
    // change in the picture (a door taking focus) draws the texture again.
    readonly property bool _copying: newsDoor.lamp.breathing
    readonly property real _pixelScale: (Stage.canvas ? Stage.canvas.scale : 1) * Screen.devicePixelRatio
    ShaderEffectSource {
        id: stillTexture
        anchors.fill: parent
        sourceItem: root._copying ? still : null
        hideSource: root._copying
        // Qt.size makes a QSizeF, which QML converts to this QSize property
        textureSize: Qt.size(Math.round(width * root._pixelScale), Math.round(height * root._pixelScale)) // qmllint disable type
        // Drawn only through the copy.
        opacity: 0
    }
    StillCopy {
        anchors.fill: parent
        visible: root._copying
        source: stillTexture
    }
    LampLight {
        id: shownLight
        visible: root._copying
        transformOrigin: Item.TopLeft
        live: newsDoor.lamp.live
        glowPhase: newsDoor.lamp.glowPhase
    }
    Binding { target: newsDoor.lamp; property: "lightShownElsewhere"; value: root._copying }
    // Where the lamp stands in the picture, its door's lift and growth included: taken after
    // each frame's animations have moved it, before the frame is drawn.
    function _placeLight() {
        const light = newsDoor.lamp.light
        const at = light.mapToItem(root, 0, 0), right = light.mapToItem(root, light.width, 0)
        shownLight.x = at.x
        shownLight.y = at.y
        shownLight.scale = (right.x - at.x) / light.width
    }
    on_CopyingChanged: if (_copying) _placeLight()
    Connections {
        target: root._copying ? root.Window.window : null
        function onAfterAnimating() { root._placeLight() }
    }

    // For the start-up log (and benchmark): the first frames with the hub's status on the doors,
    // and with the first load done.
    property bool _statusDrawn: false
    Connections {
        target: Store
        function onStatusChanged() {
            if (!root._statusDrawn)
                Startup.reportDrawn(root.Window.window, "landing-status")
            root._statusDrawn = true
        }
        function onHasLoadedOnceChanged() { Startup.reportDrawn(root.Window.window, "landing-loaded") }
    }

    ScreenTask {
        onStarted: {
            if (!Store.hasLoadedOnce)
                Store.refresh()
            root._asked = true
        }
    }

    Keys.onPressed: (event) => {
        const c = Remote.command(event)
        if (c === "playPause") {
            event.accepted = true
            Store.refresh()
        } else if (c === "menu") {
            event.accepted = true
            root.showSettings = true
        }
    }

    // While the landing screen is in front (the news watches the hub itself); at once when it
    // comes back to the front.
    Timer {
        interval: 10000
        repeat: true
        triggeredOnStart: true
        running: Startup.ready && Store.hasLoadedOnce && !Stage.top
        onTriggered: Store.checkHub()
    }

    // The screens behind the doors load on first use, so their type trees (player, keyboard,
    // controls) stay out of the start-up path; once the landing screen is up they are read in
    // the background so the first press is quick too. They are named by their place in the
    // resources (each module's files sit under qrc:/Quillbay/<Module>/).
    FullScreenPresentation { id: newsPresentation; source: "qrc:/Quillbay/News/NewsView.qml" }
    FullScreenPresentation { id: storePresentation; source: "qrc:/Quillbay/Rental/ReelhavenView.qml" }
    FullScreenPresentation { id: settingsPresentation; source: "qrc:/Quillbay/Setup/SettingsView.qml" }
    property var _warm: []
    property bool _warmedUp: false
    Timer {
        interval: 500
        running: Startup.ready
        onTriggered: root._warm = [Qt.createComponent(newsPresentation.source, Component.Asynchronous),
                                   Qt.createComponent(storePresentation.source, Component.Asynchronous)]
    }
}
