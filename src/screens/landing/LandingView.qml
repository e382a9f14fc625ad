import QtQuick

// The first screen: masthead, the two doors, the status line.
FocusScope {
}
