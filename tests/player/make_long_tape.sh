#!/usr/bin/env bash
# A one-hour tape for the seeking tests, in the demo hub's cache layout as variant "d": a still
# test card with the running time burnt in large (read back by OCR to see where a jump landed),
# keyframes every 2 s as the demo media have. Five frames a second keep it quick to make. Idempotent.
set -euo pipefail
out=${1:?usage: make_long_tape.sh DIR}
version=1
[ "$(cat "$out/complete" 2>/dev/null)" = "$version" ] && exit 0
font=""
for f in /usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf \
         /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf; do
  [ -f "$f" ] && { font=$f; break; }
done
[ -n "$font" ] || font=$(fc-match -f '%{file}' 'monospace:bold')
mkdir -p "$(dirname "$out")"
tmp=$(mktemp -d "${out%/}.tmp.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/vod/d" "$tmp/live"
ffmpeg -hide_banner -loglevel error -nostdin -y \
  -f lavfi -i "smptehdbars=size=320x180:rate=5:duration=3600" -f lavfi -i "sine=frequency=330:sample_rate=16000:duration=3600" \
  -vf "drawtext=fontfile=$font:text='%{pts\:hms}':x=20:y=20:fontsize=24:fontcolor=white:box=1:boxcolor=black:boxborderw=6" \
  -c:v libx264 -preset ultrafast -crf 32 -pix_fmt yuv420p -g 10 -keyint_min 10 -sc_threshold 0 \
  -c:a mp2 -b:a 32k -f hls -hls_time 6 -hls_playlist_type vod \
  -hls_segment_filename "$tmp/vod/d/seg_%03d.ts" "$tmp/vod/d/index.m3u8"
echo "$version" > "$tmp/complete"
rm -rf "$out"
mv "$tmp" "$out"
trap - EXIT
