import QtQuick

// The live news channel, presented full screen from the landing screen.
// Emits dismissRequested() to close itself.
FocusScope {
    signal dismissRequested()
}
