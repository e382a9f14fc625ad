#!/usr/bin/python3
"""Writes catalogue.json beside this script: the demo hub's made-up catalogue.

Deterministic (fixed seed), so running it again gives the same file. Edit the tables here and run
it again rather than editing the JSON by hand.
"""
import json
import os
import random

rng = random.Random(20261218)

MARKETS = [
    # slug, name, state code, target tape count
    ("quillbay-wa", "Quillbay, WA", "WA", 214),
    ("port-alder-or", "Port Alder, OR", "OR", 42),
    ("cedar-narrows-me", "Cedar Narrows, ME", "ME", 30),
    ("bois-brule-la", "Bois-Brûlé, LA", "LA", 24),
    ("tillamine-falls-mn", "Tillamine Falls, MN", "MN", 14),
    ("gullhaven-ak", "Gullhaven, AK", "AK", 0),
]

# Bodies per market: (name, kind). Together they hit every genre keyword and the fallback.
BODIES = {
    "quillbay-wa": [
        ("Quillbay City Council", "council"),
        ("Quillbay Planning Commission", "commission"),
        ("Zoning Board of Adjustment", "board"),
        ("Budget Advisory Committee", "committee"),
        ("Finance Committee", "committee"),
        ("Parks and Recreation Commission", "commission"),
        ("Public Safety Committee", "committee"),
        ("Quillbay School Board", "board"),
        ("Harbor Authority", "authority"),
        ("Waterfront Study Group", "working group"),
        ("Historic Preservation Commission", "commission"),
    ],
    "port-alder-or": [
        ("Port Alder City Council", "council"),
        ("Port Alder Planning Commission", "commission"),
        ("Port of Port Alder", "port district"),
        ("Library Board of Trustees", "board"),
    ],
    "cedar-narrows-me": [
        ("Cedar Narrows Select Board", "board"),
        ("Cedar Narrows Town Meeting", "town meeting"),
        ("Shellfish Conservation Committee", "committee"),
    ],
    "bois-brule-la": [
        ("Conseil de ville de Bois-Brûlé", "conseil"),
        ("Commission d'urbanisme", "commission"),
        ("Levee District", "district"),
    ],
    "tillamine-falls-mn": [
        ("Tillamine Falls City Council", "council"),
        ("Economic Development Authority", "authority"),
    ],
}

MEETINGS = ["Regular Meeting", "Special Meeting", "Public Hearing", "Regular Session",
            "Continued Hearing", "Annual Meeting", "Joint Meeting", "Work Session"]
TOPICS = ["Waterfront Mixed-Use Overlay", "Cannery Row Streetscape", "Lantern Lane Sidewalks",
          "Alder Avenue Bridge", "Harbor Street Parking", "Ferry Terminal Lease", "Stormwater Fees",
          "Short-Term Rentals", "Library Hours", "Fire Station No. 3", "Tideflats Trail",
          "Fishermen's Terminal", "Capital Improvement Plan", "Dog Park Siting"]
DASHES = [" - ", " – ", " — "]
STREETS = ["Cannery Row", "Harbor Street", "Lantern Lane", "Alder Avenue", "Gullwing Road",
           "Tidewater Boulevard", "Foghorn Way", "Pilings Court"]
PEOPLE = ["Mayor Pello", "Councilmember Ardith", "Councilmember Okafor", "Commissioner Vance",
          "Chair Lindqvist", "Clerk Marbury", "Director Nakamura", "Vice Chair Ossining",
          "Member Delacroix-Hu", "City Attorney Brandt"]
PUBLIC = ["a resident of {street}", "the owner of the bakery on {street}",
          "a teacher who lives off {street}", "the president of the {street} neighbourhood association",
          "a retired harbour pilot"]

LINES = [
    "{who}: We will now take up the {topic} item. Staff, please walk us through the report and the "
    "changes since the last reading, especially anything touching the zoning map near {street}.",
    "{who}: Thank you. The proposed budget carries the {topic} project forward at the same level as "
    "last year, with a contingency of eight percent, and the finance staff recommend we hold the "
    "reserve where it is until the audit comes back in the spring.",
    "{who}: I want it on the record that the neighbours on {street} were not notified in time. The "
    "notice went out on a Friday and the hearing was the following Tuesday, which is not what our "
    "code intends when it says reasonable notice.",
    "{who}: The motion is to approve the consent agenda with item four pulled for separate "
    "discussion. Is there a second? Seeing a second, all in favour say aye. Opposed? The motion "
    "carries.",
    "{who}: Public comment is open. Each speaker has three minutes. Please state your name and "
    "whether you live or work in the city. Our first speaker is {public}.",
    "{who}: The variance request would allow a rear setback of twelve feet instead of twenty along "
    "{street}. The zoning board heard a similar request in the spring and denied it on the grounds "
    "that the hardship was self-created.",
    "{who}: For the budget hearing tonight, the general fund shows a shortfall of roughly four "
    "hundred thousand dollars, most of it from the delayed ferry lease. The {topic} line is "
    "unchanged.",
    "{who}: I have a question about the traffic study. Did the consultant count bicycles on {street}, "
    "or only cars? Because on a summer Saturday you cannot get a car through there at all.",
    "{who}: Staff heard the concerns about parking and are proposing a two-hour limit on {street} "
    "between the ferry dock and the library, enforced from eight in the morning to six at night.",
    "{who}: We will recess for ten minutes and come back for the closed session on the harbour "
    "lease negotiations. The clerk will note the time.",
    "{who}: I move that we continue this hearing to the next regular meeting so the applicant can "
    "revise the site plan for {topic} and meet with the neighbours on {street}.",
    "{who}: The planning department received forty-one written comments on the {topic} draft. "
    "Thirty were in support, eight opposed and three asked for more time. They are in your packet.",
]

DOC_KINDS = [("agenda", "Agenda", "application/pdf"), ("minutes", "Minutes", "application/pdf"),
             ("packet", "Agenda Packet", "application/pdf"), ("resolution", "Resolution", "text/html")]

# A few hand-made titles that carry the awkward cases: long, non-ASCII, dashes at odd places.
SPECIAL_TITLES = {
    "quillbay-wa": [
        ("Quillbay City Council — Regular Meeting: Second Reading of Ordinance 2019-14 Amending the "
         "Waterfront Mixed-Use Zoning Overlay, the Cannery Row Parking Requirements and the Harbor "
         "Street Loading Zones, Continued from the Prior Session", 0),
        ("Budget Hearing – Fiscal Year 2024–2025 Operating and Capital Budgets", 0),
        ("- Budget Hearing", None),
        ("City Council Work Session", 0),
        ("Waterfront Study Session — Sea-Level Rise and the Tideflats", 9),
        ("Café Street Festival Permits — Zoning Board Review", 2),
        ("Dashboard Review of Harbor Revenue", None),
        ("ZONING Appeals — 14 Foghorn Way", None),
        ("Ferry Day Proclamation 🚢 and Harbor Recognition", 8),
        ("Harbor Authority", 8),
        ("Joint Meeting of the City Council and the School Board — Shared Use of the Alder Avenue "
         "Gymnasium and the Lantern Lane Playfields", 0),
    ],
    "bois-brule-la": [
        ("Conseil de ville — Séance ordinaire du mois de février", 0),
        ("Commission d'urbanisme – Révision du zonage, rue Évangéline", 1),
        ("Levee District — Crue printanière & travaux d'été", 2),
    ],
    "tillamine-falls-mn": [
        ("   ", None),
        ("---", None),
    ],
}


def slugify(text):
    out = []
    for ch in text.lower():
        if ch.isascii() and ch.isalnum():
            out.append(ch)
        elif out and out[-1] != "-":
            out.append("-")
    return "".join(out).strip("-")


def transcript_text(topic):
    paragraphs = rng.randint(5, 9)
    lines = []
    for _ in range(paragraphs * 2):
        street = rng.choice(STREETS)
        line = rng.choice(LINES).format(
            who=rng.choice(PEOPLE).upper(), topic=topic, street=street,
            public=rng.choice(PUBLIC).format(street=street))
        lines.append(line)
    # Speaker turns one per line, with an occasional blank line between exchanges.
    text = ""
    for i, line in enumerate(lines):
        text += line + "\n"
        if i % 3 == 2:
            text += "\n"
    return text


def meeting_date(i):
    roll = rng.random()
    year = rng.choices(range(1998, 2027), weights=[1 + (y - 1998) // 3 for y in range(1998, 2027)])[0]
    day = f"{year}-{rng.randint(1, 12):02d}-{rng.randint(1, 28):02d}"
    if roll < 0.04:
        return "absent"
    if roll < 0.10:
        return day + "T18:30:00Z"
    return day


ODD_DATES = ["", "2021", "2019/04/12", "2020-02-30", "abc", None, "1999-12-31T23:59:59-08:00"]


def main():
    tapes = []
    next_id = 1000
    for slug, name, state, count in MARKETS:
        bodies = BODIES.get(slug, [])
        specials = SPECIAL_TITLES.get(slug, [])
        for i in range(count):
            next_id += rng.randint(1, 9)
            body = None
            if i < len(specials):
                title, body_index = specials[i]
                if body_index is not None:
                    body = bodies[body_index]
            else:
                body = bodies[i % len(bodies)]
                meeting = rng.choice(MEETINGS)
                dash = DASHES[i % 3]
                roll = rng.random()
                if roll < 0.35:
                    title = body[0] + dash + meeting
                elif roll < 0.8:
                    title = body[0] + dash + rng.choice(TOPICS)
                elif roll < 0.9:
                    title = meeting + dash + rng.choice(TOPICS)
                else:
                    title = body[0]
            tape = {"id": next_id, "title": title, "market": slug}
            date = meeting_date(i)
            if i % 37 == 11:
                date = ODD_DATES[(i // 37) % len(ODD_DATES)]
            if date != "absent":
                tape["meeting_date"] = date
            if body is not None:
                tape["body"] = {"slug": slugify(body[0]), "name": body[0], "kind": body[1]}
            elif i % 2:
                tape["body"] = None
            # Streams: shared test videos; a few tapes have none, one answers 404.
            if i % 29 == 7:
                tape["stream"] = None
            else:
                tape["stream"] = "abcd"[rng.randrange(4)]
            tape["size_bytes"] = 0 if i % 41 == 3 else rng.randint(180, 4200) * 1_000_000
            town = name.split(",")[0]
            host = slugify(town) + ".example.org"
            tape["video_url"] = f"https://video.{host}/meetings/{next_id}"
            if i % 5 != 4:
                tape["location"] = rng.choice(
                    ["Council Chambers, 100 Harbor Street", "Ferry Terminal Community Room",
                     "Lantern Lane Library, Meeting Room B", "City Hall Annex, 12 Cannery Row",
                     "Online and in person"])
            docs = []
            if rng.random() < 0.45:
                for kind, label, mime in rng.sample(DOC_KINDS, rng.randint(1, 3)):
                    docs.append({"id": next_id * 10 + len(docs) + 1, "kind": kind,
                                 "title": f"{label} — {title.strip() or 'Untitled'}",
                                 "mime_type": mime,
                                 "url": f"https://records.{host}/{next_id}/{kind}."
                                        + ("pdf" if mime.endswith("pdf") else "html")})
            tape["documents"] = docs
            tape["has_agenda"] = any(d["kind"] in ("agenda", "packet") for d in docs)
            if rng.random() < 0.67:
                topic = rng.choice(TOPICS)
                tape["transcript"] = {"status": "archived", "text": transcript_text(topic)}
            tapes.append(tape)

    # Hand-placed oddities on known tapes, so tests and screens can find them.
    big = [t for t in tapes if t["market"] == "quillbay-wa"]
    big[20]["stream"] = "missing"
    big[21]["transcript"] = {"status": "pending", "text": ""}
    big[22]["transcript"] = {"status": "archived", "text": "  \n\t \n"}
    big[23]["transcript"] = {"status": "archived",
                             "text": transcript_text("Gazebo Restoration").replace("\n", "\r\n")
                             + "\r\nCHAIR LINDQVIST: The gazebo on Foghorn Way will be repainted "
                               "in the town colours.\r\n"}
    big[25]["stream_absolute"] = True  # stream_url as a full address on this hub, not a path
    big[24]["has_agenda"] = True  # flag without a document, as real hubs do
    big[24]["documents"] = []

    catalogue = {"markets": [{"slug": s, "name": n, "state_code": c} for s, n, c, _ in MARKETS],
                 "tapes": tapes}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "catalogue.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(catalogue, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"{path}: {len(tapes)} tapes, "
          f"{sum(1 for t in tapes if 'transcript' in t)} with transcripts")


if __name__ == "__main__":
    main()
