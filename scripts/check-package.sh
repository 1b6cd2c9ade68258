#!/usr/bin/env bash
# Builds the Debian package from the normal build in build/ and checks what a teacher's desktop
# needs from it: the program, a valid menu entry whose Exec and Icon name files in the package,
# the 64x64 icon, and Depends naming the Qt runtime, the platform plugins and the font.
# RANVEL_BUILD_DIR names another build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${RANVEL_BUILD_DIR:-build}

fail() {
  echo "check-package: FAILED: $*" >&2
  exit 1
}

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target pranvel

rm -f "$build"/ranvel_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/ranvel_*.deb)
[ -f "${debs[0]}" ] || fail "cpack wrote no $build/ranvel_*.deb"
[ ${#debs[@]} -eq 1 ] || fail "more than one package in $build/: ${debs[*]}"
deb=${debs[0]}
echo "== $deb"
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
has() { grep -qxF "./$1" <<<"$contents"; }

program=usr/bin/pranvel
entry=usr/share/applications/pranvel.desktop
has "$program" || fail "the program $program is not in the package"
has "$entry" || fail "the desktop entry $entry is not in the package"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

kind=$(file -b "$root/$program")
[[ $kind == ELF*executable* ]] || fail "$program is not an ELF executable: $kind"

echo "== desktop-file-validate $entry"
if ! report=$(desktop-file-validate "$root/$entry" 2>&1) || grep -q 'error:' <<<"$report"; then
  echo "$report" >&2
  fail "desktop-file-validate reports errors in $entry"
fi
[ -z "$report" ] || echo "$report"

key() { sed -n "0,/^\[/d; /^\[/q; s/^$1=//p" "$root/$entry"; }
exec_name=$(key Exec)
icon_name=$(key Icon)
[ "$exec_name" = "${program##*/}" ] || fail "Exec=$exec_name in $entry does not start ${program}"
icon=usr/share/icons/hicolor/64x64/apps/$icon_name.png
has "$icon" || fail "the icon $icon (Icon=$icon_name in $entry) is not in the package"
kind=$(file -b "$root/$icon")
[[ $kind == "PNG image data, 64 x 64,"* ]] || fail "$icon is not a 64x64 PNG: $kind"

depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
for p in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-dejavu-core libc6 libstdc++6; do
  grep -qxF "$p" <<<"$depends_names" || fail "Depends does not name $p: $depends"
done

echo "check-package: OK: $deb"
