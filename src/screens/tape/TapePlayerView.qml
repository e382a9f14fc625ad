import QtQuick

// The full-screen tape player, presented by the tape detail page.
// tape: a tape map; startAt: seconds to start from (resume position or 0).
FocusScope {
    property var tape: ({})
    property real startAt: 0
    signal dismissRequested()
}
