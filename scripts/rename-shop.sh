#!/usr/bin/env bash
# Gives the rental area one word in code: "shop" in file names, types, QML ids, functions,
# test and bench names becomes "rental" (the folder's word). Run from a clean tree; safe to run
# again (a second run changes nothing). Run it before scripts/format.sh. Kept as they are:
#   - what a viewer or an operator reads: qsTr/translate texts (and so the translations' source
#     texts), error and help texts, the hub's captions, the packages' descriptions and the
#     operator's example settings file (packaging/);
#   - the names the hub and the screens' contract fix: Store, StoreDoor, showStore (and the door's
#     and presentation's ids beside them), ReelhavenView, the folder screens/rental/ and the
#     hub's JSON field "reelhaven";
#   - prose in docs/*.md and README.md, where "the rental shop" is what the viewer sees; only the
#     code names they quote follow.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# Files first, so the text below already names them by their new names.
move() {
  if [ -e "$1" ] && [ ! -e "$2" ]; then git mv "$1" "$2"; fi
}
for t in Button Header Text Warmup; do
  move "src/screens/rental/Shop$t.qml" "src/screens/rental/Rental$t.qml"
done
move bench/rental/shop_frames.py bench/rental/rental_frames.py
move tests/rental/shop_e2e.py tests/rental/rental_e2e.py
move tests/rental/qml/tst_shop.qml tests/rental/qml/tst_rental.qml

# Names in code, whole words, case kept: ShopText -> RentalText, shop_rss -> rental_rss,
# shopComponent -> rentalComponent, open_shop -> open_rental, the ctest entries
# rental_shop_e2e_* -> rental_e2e_*.
names='s/\brental_shop_e2e/rental_e2e/g; s/\bShop([A-Z][A-Za-z0-9]*)/Rental\1/g;
  s/\bshop([A-Z][A-Za-z0-9]*)/rental\1/g; s/\bshop_/rental_/g; s/_shop\b/_rental/g'
# The bare word, in comments, strings that are not shown, ids and variables. Phrases first so
# that the sentence still reads.
words="s/\bReelhaven's shop\b/the rental screen/g; s/\b(rental[- ])?shop (door|screens?)\b/rental \2/g;
  s/\brental[- ]shop\b/rental screen/g;
  s/\b([Tt])he shop\b/\1he rental screen/g; s/\bshop\b/rental/g; s/\bShop\b/Rental/g"
# Lines whose "shop" a viewer or an operator reads (or a test reads off the screen).
shown='qsTr\(|QT_TR_NOOP|QT_TRANSLATE_NOOP|translate\(|QUILLBAY_OPTION\(|QStringLiteral\("[^"]*[Ss]hop|"video", "shop"'

mapfile -t code < <(git ls-files -- src tools tests bench fuzz scripts cmake CMakeLists.txt .ci |
  grep -E '\.(cpp|h|qml|js|py|sh|txt|cmake|in)$|(^|/)CMakeLists\.txt$|^\.ci/' |
  grep -vE '^(src/i18n/|src/app/commandline_options\.h$|tools/hub/captions\.cpp$|fuzz/(corpus|regressions)/|scripts/rename-shop\.sh$)')
# In C++ and QML a sentence in quotes is a text someone reads (an error, a help text), also
# when clang-format has moved it off the line that names its function.
sentence='"[^"]* [^"]*[Ss]hop[^"]*"|"[^"]*[Ss]hop[^"]* [^"]*"'
for f in "${code[@]}"; do
  grep -qiE 'shop' "$f" || continue
  skip=$shown
  case "$f" in *.cpp|*.h|*.qml) skip="$shown|$sentence" ;; esac
  sed -i -E "/$skip/! { $names; $words; }" "$f"
done

# The translations: only their context names, which are the QML files' names.
for f in src/i18n/*.ts; do
  sed -i -E '/<name>/ s/<name>Shop([A-Z][A-Za-z0-9]*)<\/name>/<name>Rental\1<\/name>/' "$f"
done

# The docs quote code names; their prose keeps the viewer's word.
for f in README.md docs/*.md; do
  [ -e "$f" ] || continue
  sed -i -E "$names; s/cycle_soak\.py shop\|player/cycle_soak.py rental|player/g" "$f"
done
