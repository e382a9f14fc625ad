pragma Singleton
import QtQuick

// Small text helpers for the rental screen, forgiving of missing or odd values.
QtObject {
    function str(v) {
        return v === undefined || v === null ? "" : String(v)
    }
    // A whole number in plain decimal, no grouping.
    function integer(v) {
        const n = Number(v)
        if (!isFinite(n))
            return "0"
        return Math.trunc(n).toFixed(0)
    }
    // A market name cut at commas, empty pieces dropped, first piece kept; the whole name when
    // nothing remains.
    function shortName(name) {
        const s = str(name)
        const pieces = s.split(",").filter(p => p.length > 0)
        return pieces.length > 0 ? pieces[0] : s
    }
    // What assistive technology says of a box after its title: body, date, and whether it plays.
    function boxDescription(cover, tape) {
        const parts = [cover.bodyName, cover.dateLabel].filter(p => p !== "")
        parts.push(tape.streamURLPath !== "" ? qsTr("Can be played") : qsTr("No playable copy"))
        return parts.join(", ")
    }
    // A shelf as assistive technology names it: its name and how many tapes it holds.
    function shelfName(name, count) {
        const n = Math.trunc(Number(count) || 0)
        return n === 1 ? qsTr("%1, 1 tape").arg(str(name)) : qsTr("%1, %2 tapes").arg(str(name)).arg(n)
    }
    function list(v) {
        if (Array.isArray(v))
            return v
        if (v && typeof v === "object" && typeof v.length === "number")
            return Array.prototype.slice.call(v)
        return []
    }
    function stockLine(count) {
        return qsTr("%1 tapes in stock — pull one off the shelf and push it into the set. Every tape here plays on this television.",
            "", Math.min(Number(integer(count)), 1e9)).arg(integer(count))
    }
    function shelfCaption(bodies, years) {
        const b = str(bodies), y = str(years)
        return y.length > 0 ? b + " · " + y : b
    }
}
