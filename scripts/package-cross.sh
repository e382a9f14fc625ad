# Sourced by scripts/package.sh for --arch arm64: the packages for arm64 boxes, cross-built on this
# machine against an arm64 Debian 12 root (scripts/arm64-root.sh makes it the first time, about a
# quarter of an hour) into build/package-arm64. Sets the build tree, the extra CMake arguments and
# how CPack is run.
[ "$arch" = arm64 ] || { echo "package.sh: packages are made for $(dpkg --print-architecture) or arm64, not $arch" >&2; exit 2; }
root=$("$top/scripts/arm64-root.sh")

# moc, rcc and qmlcachegen come from this machine's Qt; their output must suit the root's Qt.
qt_here=$(dpkg-query -W -f='${Version}' libqt6core6)
qt_root=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Version}' libqt6core6)
[ "$qt_here" = "$qt_root" ] || {
  echo "package.sh: Qt $qt_here here but $qt_root in $root: upgrade one of them" >&2; exit 1; }

tree=$out/package-arm64
cross=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/arm64-toolchain.cmake" -DQUILLBAY_ARM64_ROOT="$root")
# Debian 12's dpkg-shlibdeps looks for libraries and their packages only in this machine's own
# folders: in a mount namespace of CPack's own, the root's library folder and dpkg database stand
# in for them.
cpack=(unshare --mount --propagation private sh -ec '
  mount --bind "$0/usr/lib/aarch64-linux-gnu" /usr/lib/aarch64-linux-gnu
  mount --bind "$0/var/lib/dpkg" /var/lib/dpkg
  exec "$@"' "$root" cpack)
