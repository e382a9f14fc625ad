import QtQuick

// The transcript reader, presented full screen by the tape detail page. tape: a tape map.
FocusScope {
    property var tape: ({})
    signal dismissRequested()
}
