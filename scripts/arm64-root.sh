#!/usr/bin/env bash
# Makes the arm64 Debian 12 root that the arm64 build links against and the emulated check runs
# in, when it is missing or scripts/packages-arm64.txt lists other packages than it was made
# from; prints its path. $QUILLBAY_ARM64_ROOT, else ~/.cache/quillbay/arm64-root: outside the
# source tree, about 1.5 GB and a quarter of an hour to make. Also installs what the build
# machine needs for it (scripts/packages-cross.txt) and lets the kernel run arm64 programs
# through qemu. Needs root (mmdebstrap, binfmt_misc).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=${QUILLBAY_ARM64_ROOT:-$HOME/.cache/quillbay/arm64-root}

# The build machine's own tools, apart from the normal list.
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/packages-cross.txt")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -q >&2
  apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}" >&2
fi

# mmdebstrap runs the root's maintainer scripts, so arm64 programs must run here. Outside
# systemd nobody registers qemu's handler; its F flag keeps it working inside the chroot.
binfmt=/proc/sys/fs/binfmt_misc
if ! arch-test arm64 >/dev/null 2>&1; then
  [ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
  [ -e "$binfmt/qemu-aarch64" ] || cat /usr/lib/binfmt.d/qemu-aarch64.conf >"$binfmt/register"
  arch-test arm64 >/dev/null || { echo "arm64-root.sh: this kernel cannot run arm64 programs" >&2; exit 1; }
fi

# The list's packages, not its comments or order, decide whether the root is current.
want=$(grep -vE '^\s*(#|$)' "$here/packages-arm64.txt" | sort -u)
stamp=$(printf '%s\n' "$want" | sha256sum | cut -d' ' -f1)
if [ "$(cat "$root/.quillbay-packages" 2>/dev/null)" = "$stamp" ]; then
  echo "$root"
  exit 0
fi

echo "arm64-root.sh: making the arm64 root in $root (about a quarter of an hour)" >&2
# Made beside the old one and moved into place, so a broken run leaves no half root behind.
next=$root.new
# A killed mmdebstrap can leave /dev or /proc mounted in its half root: never delete through them.
remove() {
  if grep -qF " $1/" /proc/self/mountinfo; then
    echo "arm64-root.sh: something is still mounted inside $1; unmount it first" >&2
    exit 1
  fi
  rm -rf "$1"
}
remove "$next"
mkdir -p "$(dirname "$root")"
start=$SECONDS
mmdebstrap --quiet --mode=root --variant=apt --architectures=arm64 \
  --include="$(printf '%s\n' "$want" | paste -sd,)" \
  --aptopt='APT::Install-Recommends "false"' \
  --customize-hook='rm -rf "$1"/var/cache/apt/archives/*.deb' \
  bookworm "$next" >&2

# The cross linker and pkg-config follow symlinks on this machine: an absolute one (libfoo.so ->
# /lib/...) would name the build machine's own file. Point each at its file inside the root.
python3 - "$next" <<'EOF'
import os, sys
top = sys.argv[1]
for d, dirs, files in os.walk(top):
    for name in dirs + files:
        link = os.path.join(d, name)
        if not os.path.islink(link):
            continue
        target = os.readlink(link)
        if target.startswith('/'):
            os.unlink(link)
            os.symlink(os.path.relpath(top + target, d), link)
EOF

echo "$stamp" >"$next/.quillbay-packages"
remove "$root"
mv "$next" "$root"
echo "arm64-root.sh: root made in $((SECONDS - start)) s" >&2
echo "$root"
