#!/usr/bin/env bash
# Media for the player tests, in the demo hub's cache layout: variant "d" a long tape (420 s,
# long enough to resume at 300), "a" a short one (40 s) for the end of a tape; "b" and "c" are
# the short one again. Small pictures: the tests look at timing, not detail. Idempotent.
set -euo pipefail
out=${1:?usage: make_tapes.sh DIR}
version=2
[ "$(cat "$out/complete" 2>/dev/null)" = "$version" ] && exit 0
mkdir -p "$(dirname "$out")"
tmp=$(mktemp -d "${out%/}.tmp.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
tape() {  # variant seconds source
  mkdir -p "$tmp/vod/$1"
  ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "$3=size=320x180:rate=25:duration=$2" -f lavfi -i "sine=frequency=440:duration=$2" \
    -c:v libx264 -preset ultrafast -crf 32 -pix_fmt yuv420p -g 50 -keyint_min 50 -sc_threshold 0 \
    -c:a aac -b:a 48k -f hls -hls_time 6 -hls_playlist_type vod \
    -hls_segment_filename "$tmp/vod/$1/seg_%03d.ts" "$tmp/vod/$1/index.m3u8"
}
tape d 420 smptehdbars &
tape a 40 testsrc2 &
wait %1 && wait %2
cp -r "$tmp/vod/a" "$tmp/vod/b"
cp -r "$tmp/vod/a" "$tmp/vod/c"
mkdir -p "$tmp/live"
echo "$version" > "$tmp/complete"
rm -rf "$out"
mv "$tmp" "$out"
trap - EXIT
