#!/usr/bin/env bash
# Builds the Debian packages into build/ (or $QUILLBAY_BUILD_DIR) and checks them with lintian
# at --pedantic, failing on any tag:
#   quillbaytv_<version>_<arch>.deb         the application, quillbay-inspect
#   quillbaytv-kiosk_<version>_<arch>.deb   the kiosk session (unit, wrapper, user)
#   quillbay-hub_<version>_<arch>.deb       the demo hub
# From a tree of its own (build/package, tests off, Debian's hardening flags, installed under /usr).
# --arch arm64 makes the same packages for arm64 (scripts/package-cross.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
out=${QUILLBAY_BUILD_DIR:-$top/build}
tree=$out/package
arch=$(dpkg --print-architecture)
[ "${1:-}" != --arch ] || arch=${2:?usage: package.sh [--arch arm64]}
cross=()
cpack=(cpack)
[ "$arch" = "$(dpkg --print-architecture)" ] || . "$top/scripts/package-cross.sh"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_HOST_ARCH=$arch
# From the source tree: dpkg-buildflags maps the current folder away in file names.
cxxflags=$(cd "$top" && echo "$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)")
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$top" -B "$tree" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" "${cross[@]}" >/dev/null
cmake --build "$tree"
rm -f "$tree"/cpack/*.deb
(cd "$tree" && "${cpack[@]}" -G DEB -B "$tree/cpack" >/dev/null)
debs=()
for deb in "$tree"/cpack/*.deb; do
  mv -f "$deb" "$out/"
  debs+=("$out/$(basename "$deb")")
done
lintian --pedantic --fail-on error,warning,info,pedantic "${debs[@]}"
"$top/scripts/check-build-paths.sh" "$top" "$out" ${root:+"$root"} -- "${debs[@]}"
printf '%s\n' "${debs[@]}"
