#!/usr/bin/env bash
# Makes the demo hub's media with ffmpeg: test-pattern tapes as HLS VOD and short live loops for
# the news tower and its channels. Idempotent: does nothing when the cache is already complete.
# Output: $QUILLBAY_MEDIA, else ${XDG_CACHE_HOME:-~/.cache}/quillbay/media. Never committed.
set -euo pipefail

version=2   # bump when the media change, so old caches are made again
out=${QUILLBAY_MEDIA:-${XDG_CACHE_HOME:-$HOME/.cache}/quillbay/media}
out=${out%/}

[ "$(cat "$out/complete" 2>/dev/null)" = "$version" ] && exit 0

mkdir -p "$(dirname "$out")"
exec 9>"$out.lock"
flock 9
# Someone else may have finished while we waited for the lock.
[ "$(cat "$out/complete" 2>/dev/null)" = "$version" ] && exit 0

command -v ffmpeg >/dev/null || { echo "make-media: ffmpeg is missing (scripts/setup.sh installs it)" >&2; exit 1; }

font=""
for f in /usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf \
         /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf; do
  [ -f "$f" ] && { font=$f; break; }
done
[ -n "$font" ] || font=$(fc-match -f '%{file}' 'monospace:bold' 2>/dev/null || true)
[ -n "$font" ] || { echo "make-media: no monospaced font found" >&2; exit 1; }

tmp=$(mktemp -d "$out.tmp.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
echo "make-media: making the demo media into $out" >&2
start=$(date +%s)

common=(-hide_banner -loglevel error -nostdin -y)
video=(-c:v libx264 -preset ultrafast -crf 30 -pix_fmt yuv420p -g 50 -keyint_min 50 -sc_threshold 0)

# One clip: a test pattern, a tone and the running time burnt in, cut into HLS segments.
# Tapes are VOD with 6-second segments; live loops have 2-second ones, which the hub slides a
# window over with the clock.
clip() {  # vod|live name source seconds tone label
  local dir="$tmp/$1/$2" seg=6 list=index.m3u8 y=24 audio=(-c:a aac -b:a 64k -ac 2)
  # Live loops start over seamlessly: MP2 has no encoder delay, and 30 s is a whole number of
  # its 24 ms frames and of the 40 ms video frames, so the hub can carry the timestamps on.
  [ "$1" = live ] && { seg=2; list=loop.m3u8; y=300; audio=(-c:a mp2 -b:a 128k -ac 2); }
  mkdir -p "$dir"
  ffmpeg "${common[@]}" -f lavfi -i "$3=size=640x360:rate=25:duration=$4" \
    -f lavfi -i "sine=frequency=$5:sample_rate=48000:duration=$4" \
    -vf "drawtext=fontfile=$font:text='$6  %{pts\:hms}':x=24:y=$y:fontsize=30:fontcolor=white:box=1:boxcolor=black@0.65:boxborderw=8" \
    "${video[@]}" "${audio[@]}" -f hls -hls_time "$seg" -hls_list_size 0 -hls_playlist_type vod \
    -hls_segment_filename "$dir/seg_%03d.ts" "$dir/$list"
}

clip vod a testsrc2 180 440 "QUILLBAY TAPE A" &
clip vod b smptehdbars 240 523 "QUILLBAY TAPE B" &
clip vod c testsrc 150 660 "QUILLBAY TAPE C" &
clip vod d yuvtestsrc 300 330 "QUILLBAY TAPE D" &
clip live news smptebars 30 1000 "5 O’CLOCK NEWS LIVE" &
clip live weather testsrc2 30 880 "CHANNEL 7 WEATHER" &
clip live harbor-cam rgbtestsrc 30 220 "HARBOR CAM" &
fail=0
for job in $(jobs -p); do wait "$job" || fail=1; done
[ "$fail" = 0 ] || { echo "make-media: ffmpeg failed" >&2; exit 1; }

echo "$version" > "$tmp/complete"
rm -rf "$out"
mv "$tmp" "$out"
trap - EXIT
echo "make-media: done in $(( $(date +%s) - start )) s" >&2
