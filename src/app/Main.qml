import QtQuick

Window {
    visible: true
    color: "black"
}
