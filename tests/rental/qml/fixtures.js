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
