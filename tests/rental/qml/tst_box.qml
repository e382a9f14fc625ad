import QtQuick
import QtTest
import Quillbay.Covers
import "fixtures.js" as F

// Box front and shelf card geometry and texts.
Item {
    id: top
    width: 1400
    height: 800

    Component { id: frontComponent; VHSBoxFront {} }
    Component { id: cardComponent; VHSShelfCard {} }

    TestCase {
        name: "BoxFront"
        when: windowShown

        function child(item, name) {
            var found = null
            function walk(it) {
                if (found) return
                if (it.objectName === name) { found = it; return }
                for (var i = 0; i < it.children.length; ++i) walk(it.children[i])
                // Loader contents
                if (it.item) walk(it.item)
            }
            walk(item)
            return found
        }
        function rectIn(item, ref) {
            var p = item.mapToItem(ref, 0, 0)
            var q = item.mapToItem(ref, item.width, item.height)
            return { x: p.x, y: p.y, w: q.x - p.x, h: q.y - p.y }
        }

        function test_sizes_data() {
            return [
                { tag: "250", width: 250, height: 390.625, s: 0.78125 },
                { tag: "320", width: 320, height: 500, s: 1 },
                { tag: "420", width: 420, height: 656.25, s: 1.3125 },
            ]
        }
        function test_sizes(data) {
            var box = createTemporaryObject(frontComponent, top, { width: data.width, cover: F.cover({}) })
            compare(box.width, data.width)
            compare(box.height, data.height)
            compare(box.s, data.s)
            // Scene: full column width (300·s) by 250·s, 10·s in and below the 34·s band.
            var art = rectIn(child(box, "art"), box)
            fuzzyCompare(art.x, 10 * data.s, 1e-6)
            fuzzyCompare(art.y, 44 * data.s, 1e-6)
            fuzzyCompare(art.w, 300 * data.s, 1e-6)
            fuzzyCompare(art.h, 250 * data.s, 1e-6)
            // Barcode 120·s x 26·s, its bottom 20·s above the box's bottom edge.
            var bc = rectIn(child(box, "barcode"), box)
            fuzzyCompare(bc.w, 120 * data.s, 1e-6)
            fuzzyCompare(bc.h, 26 * data.s, 1e-6)
            fuzzyCompare(bc.y + bc.h, data.height - 20 * data.s, 1e-6)
            fuzzyCompare(bc.x, 20 * data.s, 1e-6)
            // 28 bars of 4 in 120·s: the unit is held at one screen point below s = 140/120.
            var four = []
            for (var i = 0; i < 28; ++i) four.push(4)
            box.cover = F.cover({ barcode: four })
            var unitPoints = Math.max(120 * data.s / 140, 1)
            fuzzyCompare(child(box, "barcode").extent * data.s, 134 * unitPoints, 1e-6)
        }

        function test_texts() {
            var box = createTemporaryObject(frontComponent, top, { width: 320, cover: F.cover({}) })
            compare(child(box, "rating").text, "RATED N.R. · 108 MIN · LP")
            compare(child(box, "catalog").text, "RH 9876 · LP")
            compare(child(box, "genre").text, "COMMISSION NOIR")
            compare(child(box, "year").text, "2021")
            compare(child(box, "title").font.pixelSize, 26)
            // Hub text is never markup.
            box.cover = F.cover({ title: "<b>bold</b> & <img src='x'>" })
            compare(child(box, "title").textFormat, Text.PlainText)
            compare(child(box, "title").text, "<b>bold</b> & <img src='x'>")
        }

        function test_longTexts() {
            var longText = "Joint Special Session of the Harbor Commission and the Regional Planning "
                + "Board on the Proposed Waterfront Redevelopment Financing Agreement Amendments"
            var box = createTemporaryObject(frontComponent, top, {
                width: 320, cover: F.cover({ title: longText, tagline: longText,
                    genre: "HIGH-STAKES BUDGET HEIST HIGH-STAKES", catalogNo: "RH 9876 · LP · EXTRA LONG NUMBER",
                    rating: { code: "F.O.I.A. F.O.I.A. F.O.I.A. F.O.I.A.", full: "" } }) })
            var title = child(box, "title"), tagline = child(box, "tagline")
            verify(title.lineCount <= 3, "title lines " + title.lineCount)
            verify(title.fontInfo.pixelSize >= 13, "title shrunk to " + title.fontInfo.pixelSize)
            verify(title.fontInfo.pixelSize < 26)
            compare(tagline.lineCount, 2)
            verify(tagline.truncated)
            // One-line texts shrink to no less than 60 % before being cut.
            var names = ["genre", "rating", "catalog"]
            var floors = [8, 7, 6]
            for (var i = 0; i < names.length; ++i) {
                var t = child(box, names[i])
                compare(t.lineCount, 1, names[i])
                verify(t.fontInfo.pixelSize >= floors[i], names[i] + " " + t.fontInfo.pixelSize)
            }
            // Genre and year keep at least 4 points between them, and stay in the strip.
            var g = rectIn(child(box, "genre"), box), y = rectIn(child(box, "year"), box)
            verify(y.x - (g.x + g.w) >= 4 - 1e-6, "gap " + (y.x - (g.x + g.w)))
            verify(y.x + y.w <= 310 + 1e-6)
            // The bottom block stays on the box whatever the title does.
            var bc = rectIn(child(box, "barcode"), box)
            fuzzyCompare(bc.y + bc.h, 480, 1e-6)
            var tb = rectIn(tagline, box)
            verify(tb.y + tb.h <= rectIn(child(box, "rating"), box).y + 1e-6)
        }

        function test_titleShrinksBeforeItIsCut() {
            // Four lines at full size, three at a smaller one: shrunk, not cut.
            var box = createTemporaryObject(frontComponent, top, {
                width: 250, cover: F.cover({ title: "Public Safety Committee — Waterfront Mixed-Use Overlay",
                                            tagline: "Every vote leaves a wake." }) })
            var title = child(box, "title")
            verify(title.font.pixelSize < 26, "size " + title.font.pixelSize)
            verify(title.font.pixelSize >= 13)
            verify(!title.truncated, "cut at size " + title.font.pixelSize)
            verify(title.lineCount <= 3)
            // A short title keeps its full size.
            box.cover = F.cover({ title: "City Council" })
            compare(title.font.pixelSize, 26)
            compare(title.lineCount, 1)
        }

        // Fits are remembered: each answer stays the answer to its own question.
        function test_rememberedFits() {
            var text = "Public Safety Committee — Waterfront Mixed-Use Overlay"
            function fit(width, height) { return TextFit.fitPixelSize(text, "sans-serif", Font.Black, width, 3, height, 26, 13) }
            var roomy = fit(280, 400), tight = fit(280, 60), narrow = fit(140, 400)
            verify(tight < roomy, tight + " vs " + roomy)
            verify(narrow < roomy, narrow + " vs " + roomy)
            compare(fit(280, 400), roomy)
            compare(fit(280, 60), tight)
        }

        function test_badCover() {
            // A box given no cover draws an empty one rather than failing.
            var box = createTemporaryObject(frontComponent, top, { width: 250 })
            compare(child(box, "rating").text, "RATED  · 0 MIN · ")
            compare(child(box, "title").text, "")
            waitForRendering(box)
        }

        function test_sticker_data() {
            return [
                { tag: "250", width: 250 },
                { tag: "420", width: 420 },
            ]
        }
        function test_sticker(data) {
            var card = createTemporaryObject(cardComponent, top, { width: data.width, cover: F.cover({ hasTranscript: false }) })
            compare(card.height, data.width * 1.5625)
            compare(child(card, "sticker"), null)
            card.cover = F.cover({ hasTranscript: true })
            var sticker = child(card, "sticker")
            verify(sticker !== null)
            var text = child(card, "stickerText")
            var sc = sticker.mapToItem(card, 1, 0).x - sticker.mapToItem(card, 0, 0).x
            fuzzyCompare(text.font.pixelSize * sc, 0.05 * data.width, 1e-6)
            var r = rectIn(sticker, card), t = rectIn(text, card)
            fuzzyCompare(r.x + r.w, data.width - 0.055 * data.width, 1e-6)
            fuzzyCompare(r.y, 0.165 * data.width, 1e-6)
            fuzzyCompare(t.x - r.x, 0.028 * data.width, 1e-6)
            fuzzyCompare(t.y - r.y, 0.01 * data.width, 1e-6)
            fuzzyCompare(r.h - t.h, 0.02 * data.width, 1e-6)
        }
    }
}
