import QtQuick
import Quillbay.Toolkit
import Quillbay.Player
import Quillbay.State
// The live channel's picture: a video item playing `source`. Loaded by URL from NewsView so
// that the player plugin stays out of the process until a station is on air. While the picture
// plays on screen the display is kept from blanking; the standby card and leaving the screen
// drop the player, and with it the hold. Captions follow the viewer's choice, as on tapes.
VideoPlayer {
    id: picture
    caFile: HubInfo.caFile
    captions: ViewerChoices.captions

    ScreenSaverInhibitor {
        active: picture.playing && picture.visible
        reason: "Watching live news"
    }
}
