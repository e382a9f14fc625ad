.pragma library
.import QuillbayTest 1.0 as QuillbayTest
// Covers as the boxes read them, and hub records for RentalHub.

function cover(overrides) {
    var c = {
        id: 7, title: "Harbor Commission – Special Meeting", spineTitle: "Special Meeting",
        bodyName: "Harbor Commission", genre: "COMMISSION NOIR", shelf: "After Dark: Commission Noir",
        year: "2021", dateLabel: "March 9, 2021", runtime: 108, speed: "LP",
        rating: { code: "N.R.", full: "NO RECESS — mature deliberation" },
        tagline: "Captain Vessick lifts the fog — you take the notes.", synopsis: "", hue: 291,
        catalogNo: "RH 9876 · LP",
        barcode: [2, 3, 2, 1, 4, 4, 4, 1, 4, 4, 2, 4, 3, 1, 4, 3, 1, 3, 1, 3, 2, 4, 4, 1, 1, 2, 2, 3],
        hasAgenda: false, hasTranscript: true
    }
    for (var k in overrides)
        c[k] = overrides[k]
    return QuillbayTest.Records.cover(c)
}

// Hub records (the hub's JSON, as RentalHub serves them).

// A tape; body is a body name (or none), date a meeting date (null: none).
function tape(id, title, body, date) {
    var t = { id: id, title: title, meeting_date: date === undefined ? "2021-03-09" : date }
    if (body)
        t.body = { slug: body.toLowerCase(), name: body, kind: "" }
    return t
}

// n tapes from id `from` on, titled prefix + id (the prefix picks the shelf).
function tapes(prefix, from, n) {
    var out = []
    for (var i = 0; i < n; ++i)
        out.push(tape(from + i, prefix + (from + i)))
    return out
}

function page(items) {
    return { total: items.length, page: 1, per_page: 200, items: items }
}

function status(total, markets) {
    return { reelhaven: { tapes: total, markets: markets || [] } }
}
