#!/usr/bin/env bash
# The packages on a box that has nothing else: a fresh Debian 12 root (mmdebstrap, about three
# minutes and 700 MB from Debian's mirror), quillbaytv and quillbaytv-kiosk installed into it
# with apt and without recommended packages, then the kiosk session started there under a
# headless cage as the package's own user. Passes when the kiosk user is in groups video and
# input, its home is there, and the landing reaches the screen (grim's screenshot beside the log).
# Not part of ctest: it downloads the root's packages. Run as root after ./scripts/package.sh:
#   tests/kiosk/clean_box.sh [ROOT]      # ROOT: /tmp/quillbay-clean-box by default, made anew
set -euo pipefail
command -v mmdebstrap >/dev/null || { echo "clean_box: needs mmdebstrap (apt install mmdebstrap)" >&2; exit 2; }
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${QUILLBAY_BUILD_DIR:-$top/build}
root=${1:-/tmp/quillbay-clean-box}
version=$(sed -n 's/^project(QuillbayTV VERSION \([^ ]*\).*/\1/p' "$top/CMakeLists.txt")
arch=$(dpkg --print-architecture)
debs=("$out/quillbaytv_${version}_${arch}.deb" "$out/quillbaytv-kiosk_${version}_${arch}.deb")
for deb in "${debs[@]}"; do
  [ -f "$deb" ] || { echo "clean_box: $deb is missing; run ./scripts/package.sh first" >&2; exit 2; }
done

rm -rf "$root"
incoming=$(mktemp -d)
trap 'rm -rf "$incoming"' EXIT
cp "${debs[@]}" "$incoming/"
in_root=/tmp/$(basename "$incoming")
mmdebstrap --variant=apt --aptopt='APT::Install-Recommends "false"' \
  --customize-hook="copy-in $incoming /tmp" \
  --customize-hook="chroot \"\$1\" sh -c 'apt-get install -y --no-install-recommends $in_root/*.deb'" \
  bookworm "$root" "deb http://deb.debian.org/debian bookworm main" \
  "deb http://deb.debian.org/debian bookworm-updates main" "deb http://deb.debian.org/debian-security bookworm-security main"

log="$root/kiosk.log"
shot="$root/kiosk.png"
# In a mount namespace of its own, so that /proc, /dev and /sys leave with it.
unshare -m --propagation private /bin/bash -s "$root" "$log" "$shot" <<'INSIDE'
set -euo pipefail
root=$1 log=$2 shot=$3
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --rbind /sys "$root/sys"
chroot "$root" id quillbay
for g in video input; do
  chroot "$root" getent group "$g" | grep -Eq "[:,]quillbay(,|$)" || { echo "quillbay is not in group $g" >&2; exit 1; }
done
[ "$(chroot "$root" stat -c '%U %a' /var/lib/quillbay)" = "quillbay 750" ]
runtime=/run/quillbay-clean-box
mkdir -p "$root$runtime"
chroot "$root" chown quillbay:quillbay "$runtime"
chmod 700 "$root$runtime"
# The hub is a closed loopback port: the landing says it can't be reached, which is enough.
setsid chroot "$root" env -i PATH=/usr/bin:/bin HOME=/var/lib/quillbay XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 \
  WLR_BACKENDS=headless WLR_RENDERER=pixman QT_LOGGING_RULES=quillbay.app.info=true \
  QUILLBAY_HUB=http://127.0.0.1:9 \
  setpriv --reuid=quillbay --regid=quillbay --init-groups /usr/libexec/quillbaytv/kiosk -r -r >"$log" 2>&1 &
session=$!
for _ in $(seq 120); do
  grep -q "screen samples ahead of their screens" "$log" && break
  kill -0 "$session" 2>/dev/null || break
  sleep 0.5
done
socket=$(ls "$root$runtime" | grep -E '^wayland-[0-9]+$' | head -1 || true)
[ -n "$socket" ] && XDG_RUNTIME_DIR="$root$runtime" WAYLAND_DISPLAY="$socket" grim "$shot" || true
# The whole session (the wrapper, cage, the application): its own process group.
kill -- -"$session" 2>/dev/null || true
wait "$session" 2>/dev/null || true
grep -q "full screen on HEADLESS-1" "$log" || { cat "$log" >&2; echo "the landing never reached the screen" >&2; exit 1; }
INSIDE
echo "clean_box: the kiosk ran on a fresh Debian 12 root without recommended packages ($log, $shot)"
