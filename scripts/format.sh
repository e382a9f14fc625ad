#!/usr/bin/env bash
# Formats every C++ file of the tree (src/ tools/ tests/ bench/ fuzz/) with clang-format 14 and
# the house style in .clang-format. --check changes nothing: it lists the files that differ from
# the style and exits 1 when there is one (the format_check test runs it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
# The version is pinned: another clang-format lays the same style out differently.
fmt=${CLANG_FORMAT:-clang-format-14}
command -v "$fmt" >/dev/null || { echo "$0: $fmt is missing (Debian package clang-format-14)" >&2; exit 2; }
mapfile -d '' files < <(find src tools tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P 4 "$fmt" -i --style=file
  exit 0
fi
differ=0
for f in "${files[@]}"; do
  if ! "$fmt" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "$f"
    differ=$((differ + 1))
  fi
done
if [ "$differ" -gt 0 ]; then
  echo "$differ of ${#files[@]} C++ files differ from .clang-format; ./scripts/format.sh formats them" >&2
  exit 1
fi
