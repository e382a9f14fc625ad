import QtQuick
import Quillbay.Toolkit
import Quillbay.Player
// The live channel's picture: a video item playing `source`. Loaded by URL from NewsView so
// that the player plugin stays out of the process until a station is on air.
VideoPlayer {
    caFile: HubInfo.caFile
}
