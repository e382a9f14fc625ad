.pragma library
// Covers and shelves as the Store hands them to QML (maps keyed by field name).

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
    return c
}

// A shelf map as the Store publishes it, from a list of cover overrides.
function shelf(name, overrides, bodies, years) {
    var covers = []
    for (var i = 0; i < overrides.length; ++i)
        covers.push(cover(overrides[i]))
    return { name: name, covers: covers, bodiesCaption: bodies || "Harbor Commission",
             yearSpan: years === undefined ? "2021" : years }
}

// Tapes keyed by id, for every cover of the shelves, except the ids in `missing`.
function tapesFor(shelves, missing) {
    var out = {}
    for (var s = 0; s < shelves.length; ++s)
        for (var c = 0; c < shelves[s].covers.length; ++c) {
            var id = shelves[s].covers[c].id
            if (!missing || missing.indexOf(id) < 0)
                out[id] = { id: id, title: shelves[s].covers[c].title }
        }
    return out
}

function ids(from, n) {
    var out = []
    for (var i = 0; i < n; ++i)
        out.push({ id: from + i, title: "Tape " + (from + i) })
    return out
}
