import QtQuick

// FocusScrollView { orientation: Qt.Vertical; <content> }: a scroll view that keeps the
// focused element in view. Its content sizes it (contentItem's childrenRect); when focus moves
// to an element inside, the view scrolls (animated) so that the element plus `margin` shows.
Flickable {
    id: root
    property int orientation: Qt.Vertical   // Qt.Vertical, Qt.Horizontal or Qt.Vertical | Qt.Horizontal
    property real margin: 60
    property int scrollDuration: 220

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: (orientation & Qt.Horizontal) ? contentItem.childrenRect.width : width
    contentHeight: (orientation & Qt.Vertical) ? contentItem.childrenRect.height : height
    flickableDirection: orientation === Qt.Horizontal ? Flickable.HorizontalFlick
                      : orientation === Qt.Vertical ? Flickable.VerticalFlick : Flickable.HorizontalAndVerticalFlick

    Behavior on contentX { enabled: root.scrollDuration > 0; NumberAnimation { duration: root.scrollDuration; easing.type: Easing.OutCubic } }
    Behavior on contentY { enabled: root.scrollDuration > 0; NumberAnimation { duration: root.scrollDuration; easing.type: Easing.OutCubic } }

    function ensureVisible(item) {
        if (!item || !contentItem.isAncestorOf(item) && item !== contentItem)
            return
        const r = item.mapToItem(contentItem, 0, 0, item.width, item.height)
        if (orientation & Qt.Vertical) {
            const maxY = Math.max(0, contentHeight - height)
            let y = contentY
            if (r.y - margin < y) y = r.y - margin
            else if (r.y + r.height + margin > y + height) y = r.y + r.height + margin - height
            contentY = Math.max(0, Math.min(maxY, y))
        }
        if (orientation & Qt.Horizontal) {
            const maxX = Math.max(0, contentWidth - width)
            let x = contentX
            if (r.x - margin < x) x = r.x - margin
            else if (r.x + r.width + margin > x + width) x = r.x + r.width + margin - width
            contentX = Math.max(0, Math.min(maxX, x))
        }
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.ensureVisible(root.Window.window.activeFocusItem) }
    }
}
