import QtQuick

// Tape search, presented full screen from the rental shop.
FocusScope {
    signal dismissRequested()
}
