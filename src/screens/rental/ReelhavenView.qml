import QtQuick

// The rental shop, presented full screen from the landing screen.
FocusScope {
    signal dismissRequested()
}
