pragma Singleton
import QtQuick

// Units: the design canvas's named font sizes, in design pixels (the 1920 x 1080 canvas that
// DesignCanvas scales to the screen): font.pixelSize: Units.fontBody. A size that serves one
// place only stays a number there; the covers' box fronts draw on their own 320-wide scale.
QtObject {
    readonly property int fontLabel: 20        // small mono capitals: labels, chips, hints
    readonly property int fontSmall: 22        // secondary lines under a door or a title
    readonly property int fontCaption: 24      // captions, taglines, chip and fact values
    readonly property int fontBody: 26         // body text, subtitles, buttons
    readonly property int fontBodyLarge: 28    // status messages, the crawl, action buttons
    readonly property int fontLead: 30         // reading text, programme lines, the tape clock
    readonly property int fontTitle: 44        // tape panel titles, the door's LIVE
    readonly property int fontDoorName: 46     // the landing doors' names
    readonly property int fontDisplay: 64      // the countdown clock, TRACKING
}
