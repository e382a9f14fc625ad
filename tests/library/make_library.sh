#!/usr/bin/env bash
# A small meeting library for the library hub's tests, made once per build folder: short clips at
# a small size. H.264/AAC that the hub copies, VP9/Opus it must transcode, sidecars of every kind,
# names with spaces and accents, and files it must skip. Tests copy it before changing it.
set -euo pipefail
out=${1:?usage: make_library.sh DIR}
version=2
[ "$(cat "$out/.complete" 2>/dev/null)" = "$version" ] && exit 0
mkdir -p "$(dirname "$out")"
tmp=$(mktemp -d "${out%/}.tmp.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
h264() {  # out seconds source (ending in "=" or ":", its size and rate follow)
  ff -f lavfi -i "${3}size=320x180:rate=15:duration=$2" -f lavfi -i "sine=frequency=440:duration=$2" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 30 -c:a aac -b:a 32k "$1"
}
lib="$tmp/Quillbay Archive"
mkdir -p "$lib/Port Alder, OR/City Council" "$lib/Bois-Brûlé, LA" "$lib/Tillamine Falls, MN" "$lib/Λιμάνι" "$lib/live"

# A plain picture, so the captions read well on it.
h264 "$lib/Port Alder, OR/City Council/2024-03-05 Regular Meeting.mp4" 24 "color=c=0x30405a:"
cat > "$lib/Port Alder, OR/City Council/2024-03-05 Regular Meeting.vtt" <<'VTT'
WEBVTT

NOTE the clerk's captions

00:00.000 --> 00:12.000
<v Mayor Ortiz>Welcome to the gazebo hearing.

00:12.000 --> 00:24.000
The ferry fund &amp; the harbor dredging are next.
VTT

ff -f lavfi -i "testsrc=size=320x180:rate=15:duration=4" -f lavfi -i "sine=frequency=330:duration=4" \
  -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 150k -c:a libopus -b:a 32k \
  "$lib/Bois-Brûlé, LA/Séance du conseil 2023_11_20.webm"
printf '1\r\n00:00:00,000 --> 00:00:02,000\r\nBonjour à tous, la séance est ouverte.\r\n\r\n2\r\n00:00:02,000 --> 00:00:04,000\r\nLe pont levant est en réparation.\r\n' \
  > "$lib/Bois-Brûlé, LA/Séance du conseil 2023_11_20.srt"

h264 "$lib/Budget Hearing.mp4" 4 testsrc2=
cat > "$lib/Budget Hearing.json" <<'JSON'
{"title": "FY2025 Budget Hearing", "body": {"name": "Finance Committee"}, "market": "Quillbay, WA",
 "location": "City Hall Annex, 12 Cannery Row", "meeting_date": "2025-06-01",
 "agenda": "https://records.example.org/fy2025/agenda.pdf",
 "documents": [{"kind": "minutes", "title": "Minutes", "url": "https://records.example.org/fy2025/minutes.html"}]}
JSON
# A timed transcript that isn't WebVTT: skipped, the recording still served.
printf 'not captions at all\n' > "$lib/Budget Hearing.vtt"

cp "$lib/Budget Hearing.mp4" "$lib/Tillamine Falls, MN/School Board 2022-09-14.mp4"
printf 'The lunchroom contract goes to a vote.\nBus routes come back in October.\n' \
  > "$lib/Tillamine Falls, MN/School Board 2022-09-14.txt"

# Another script, a transcript that isn't UTF-8 (Latin-1) and facts that aren't JSON: the
# recording served on what the names give.
cp "$lib/Budget Hearing.mp4" "$lib/Λιμάνι/Επιτροπή λιμένα 2021-02-02.mp4"
printf 'S\xe9ance lev\xe9e.\n' > "$lib/Bois-Brûlé, LA/Séance du conseil 2023_11_20.txt"
printf '{"title": "Unfinished' > "$lib/Λιμάνι/Επιτροπή λιμένα 2021-02-02.json"

head -c 20000 /dev/urandom > "$lib/corrupt.mp4"
: > "$lib/empty.mkv"
ln -s loop-b.mp4 "$lib/loop-a.mp4"
ln -s loop-a.mp4 "$lib/loop-b.mp4"
echo "$version" > "$tmp/.complete"
rm -rf "$out"
mv "$tmp" "$out"
trap - EXIT
