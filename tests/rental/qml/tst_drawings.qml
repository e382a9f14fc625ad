import QtQuick
import QtTest
import Quillbay.Covers
import "fixtures.js" as F
// The painted drawings as items: what lands on screen.
Item {
    id: top
    width: 400
    height: 300

    Component { id: artComponent; CoverArt {} }
    Component { id: barcodeComponent; Barcode {} }

    // A wait is for a condition; a loaded machine only makes it longer.
    readonly property int deadline: 60000

    TestCase {
        name: "Drawings"
        when: windowShown

        function colourAt(img, x, y) {
            return { r: img.red(x, y), g: img.green(x, y), b: img.blue(x, y) }
        }

        function test_hueTintsSkyAndWater() {
            var red = createTemporaryObject(artComponent, top, { width: 300, height: 250, cover: F.cover({ hue: 4 }) })
            var img = grabImage(red)
            var sky = colourAt(img, 10, 5), water = colourAt(img, 10, 190), moon = colourAt(img, 248, 48)
            verify(sky.r > sky.b && sky.r > sky.g, JSON.stringify(sky))
            verify(water.r > water.b, JSON.stringify(water))
            red.destroy()
            var blue = createTemporaryObject(artComponent, top, { width: 300, height: 250, cover: F.cover({ hue: 200 }) })
            img = grabImage(blue)
            var sky2 = colourAt(img, 10, 5), moon2 = colourAt(img, 248, 48)
            verify(sky2.b > sky2.r, JSON.stringify(sky2))
            // The moon is teal over either sky (0.9 opacity lets a little sky through).
            verify(Math.abs(moon.g - moon2.g) < 20 && moon2.g > moon2.r, JSON.stringify([moon, moon2]))
            // The cabin below its windows is navy (above the fog).
            var k = 210 / 132
            var cabin = colourAt(img, 141 - 105 + 40 * k, 150 - 66.8 + 51 * k)
            verify(cabin.r < 20 && cabin.g < 25 && cabin.b < 45, JSON.stringify(cabin))
            var window = colourAt(img, 141 - 105 + 32 * k, 150 - 66.8 + 42 * k)
            verify(window.r > 230 && window.g > 230, JSON.stringify(window))
        }

        // Boxes of one hue share a painted scene; one that changes hue gets its own again.
        function test_sharedSceneFollowsItsHue() {
            var a = createTemporaryObject(artComponent, top, { width: 180, height: 150, cover: F.cover({ hue: 4 }) })
            var b = createTemporaryObject(artComponent, top, { x: 200, width: 180, height: 150, cover: F.cover({ hue: 4 }) })
            var skyA = colourAt(grabImage(a), 10, 5), skyB = colourAt(grabImage(b), 10, 5)
            compare(JSON.stringify(skyB), JSON.stringify(skyA))
            verify(skyA.r > skyA.b, JSON.stringify(skyA))
            b.cover = F.cover({ hue: 200 })
            tryVerify(function() { var s = colourAt(grabImage(b), 10, 5); return s.b > s.r }, top.deadline,
                      "the box given a new hue is drawn in it")
            var still = colourAt(grabImage(a), 10, 5)
            compare(JSON.stringify(still), JSON.stringify(skyA), "the other box keeps its hue")
        }

        function test_barcodeOverrunsNarrowRectangle() {
            var four = []
            for (var i = 0; i < 28; ++i) four.push(4)
            var bc = createTemporaryObject(barcodeComponent, top, { width: 120, height: 26, bars: four })
            compare(bc.extent, 134)
            var img = grabImage(top)
            var p = bc.mapToItem(top, 0, 0)
            // The last bar (x 130..134) is drawn past the 120-point rectangle.
            verify(img.red(p.x + 132, p.y + 13) < 40)
            verify(img.red(p.x + 135, p.y + 13) > 200 || img.alpha(p.x + 135, p.y + 13) === 0)
            bc.bars = []
            compare(bc.extent, 0)
        }
    }
}
