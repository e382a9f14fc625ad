import QtQuick

// One tape's page, pushed on a navigation stack. tape: a tape map (field names as keys).
FocusScope {
    property var tape: ({})
}
