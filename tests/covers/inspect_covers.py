"""quillbay-inspect covers / shelves on the three input shapes."""
import json
import subprocess
import sys

INSPECT = sys.argv[1]

HARBOR = {"id": 7, "title": "  Harbor Commission \u2013 Special Meeting ", "meeting_date": "2021-03-09"}
BOARD = {"id": 4182, "title": "Planning Board Work Session", "has_agenda": True,
         "body": {"slug": "ridgefield-planning-board", "name": "Ridgefield Planning Board", "kind": "board"}}
BIG = {"id": 9007199254740993, "title": "Open House"}

FIELDS = {"id", "title", "spineTitle", "bodyName", "genre", "shelf", "year", "dateLabel", "runtime", "speed",
          "rating", "tagline", "synopsis", "hue", "catalogNo", "barcode", "hasAgenda", "hasTranscript"}


def run(cmd, text, expect_rc=0):
    p = subprocess.run([INSPECT, cmd, "-"], input=text, capture_output=True, text=True)
    assert p.returncode == expect_rc, (cmd, text[:60], p.returncode, p.stderr)
    return [json.loads(line) for line in p.stdout.splitlines()]


def main():
    one = run("covers", json.dumps(HARBOR))
    assert len(one) == 1 and set(one[0]) == FIELDS, one
    c = one[0]
    assert c["catalogNo"] == "RH 9876 \u00b7 LP" and c["spineTitle"] == "Special Meeting", c
    assert c["rating"] == {"code": "N.R.", "full": "NO RECESS \u2014 mature deliberation"}, c
    assert c["barcode"][:4] == [2, 3, 2, 1] and c["hue"] == 291 and c["dateLabel"] == "March 9, 2021", c

    tapes = [HARBOR, BOARD, BIG]
    from_array = run("covers", json.dumps(tapes))
    from_page = run("covers", json.dumps({"total": 3, "items": tapes}))
    assert from_array == from_page and len(from_page) == 3, from_page
    assert from_page[0] == c
    assert [x["id"] for x in from_page] == [7, 4182, 9007199254740993]
    assert from_page[1]["catalogNo"] == "RH 3386 \u00b7 EP" and from_page[1]["hasAgenda"] is True

    shelves = run("shelves", json.dumps({"items": [HARBOR, BIG, BOARD, dict(HARBOR, id=8)]}))
    assert [s["name"] for s in shelves] == ["After Dark: Commission Noir", "Staff Picks",
                                            "Slow Burn & Study Sessions"], shelves
    assert shelves[0] == {"name": "After Dark: Commission Noir", "coverIds": [7, 8],
                          "bodiesCaption": "Harbor Commission", "yearSpan": "2021", "tapesByIDCount": 4}, shelves[0]
    assert shelves[1]["yearSpan"] == "" and shelves[1]["coverIds"] == [9007199254740993]
    assert run("shelves", json.dumps({"items": []})) == []

    # the application's reader: one element that is not a tape spoils the list
    assert run("covers", json.dumps([HARBOR, None])) == []
    for bad in ["not json", "42", "null", "[1,"]:
        run("covers", bad, expect_rc=1)
        run("shelves", bad, expect_rc=1)
    print("ok")


main()
