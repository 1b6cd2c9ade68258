#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the normal build in build/ and checks it as a packager and a
# teacher's desktop would: lintian (pedantic, with its notes) finds no error and no warning; the
# program is linked with full RELRO and immediate binding and carries no .comment section; the
# menu entry, the AppStream metadata and the icons at every size name one another by the same id
# and pass desktop-file-validate and appstreamcli validate; the manual page renders without a
# warning; changelog, AppStream release and package agree on version and date; the copyright file
# points at the GPL; Depends names the Qt runtime, the platform plugins and the font, and
# Recommends the Wayland plugin. RANVEL_BUILD_DIR names another build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${RANVEL_BUILD_DIR:-build}

fail() {
  echo "check-package: FAILED: $*" >&2
  exit 1
}

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target pranvel ranvel_package_files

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

app_id=org.ranvel.pranvel
program=usr/bin/pranvel
entry=usr/share/applications/$app_id.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
manpage=usr/share/man/man1/pranvel.1.gz
doc=usr/share/doc/ranvel
for f in "$program" "$entry" "$metainfo" "$manpage" "$doc/copyright" "$doc/changelog.gz"; do
  has "$f" || fail "$f is not in the package"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

echo "== lintian --pedantic --display-info"
lintian_ok=true
report=$(lintian --pedantic --display-info --fail-on error,warning "$deb" 2>&1) || lintian_ok=false
report=$(grep -v '^running with root privileges' <<<"$report" || true)
echo "${report:-(no tags)}"
$lintian_ok && ! grep -qE '^[EW]: ' <<<"$report" || fail "lintian reports errors or warnings"

kind=$(file -b "$root/$program")
[[ $kind == ELF*executable* ]] || fail "$program is not an ELF executable: $kind"
grep -q GNU_RELRO <<<"$(readelf -lW "$root/$program")" || fail "$program has no RELRO segment"
grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$(readelf -dW "$root/$program")" ||
  fail "$program is not linked for immediate binding (-z now)"
! grep -qF ' .comment ' <<<"$(readelf -SW "$root/$program")" || fail "$program still has a .comment section"

# Two menu entries: the program, and its reckoning master's edition.
edition_entry=usr/share/applications/$app_id.rechenmeister.desktop
has "$edition_entry" || fail "$edition_entry is not in the package"
for e in "$entry" "$edition_entry"; do
  echo "== desktop-file-validate $e"
  if ! report=$(desktop-file-validate "$root/$e" 2>&1) || grep -q 'error:' <<<"$report"; then
    echo "$report" >&2
    fail "desktop-file-validate reports errors in $e"
  fi
  [ -z "$report" ] || echo "$report"
done

key() { sed -n "0,/^\[/d; /^\[/q; s/^$1=//p" "$root/${2:-$entry}"; }
exec_name=$(key Exec)
icon_name=$(key Icon)
[ "$exec_name" = "${program##*/}" ] || fail "Exec=$exec_name in $entry does not start ${program}"
[ "$icon_name" = "$app_id" ] || fail "Icon=$icon_name in $entry is not the id $app_id"
[ "$(key Exec "$edition_entry")" = "${program##*/} --rechenmeister" ] ||
  fail "Exec=$(key Exec "$edition_entry") in $edition_entry does not start ${program} --rechenmeister"
[ "$(key Name "$edition_entry")" = "Rechnung auf den Ranvel – Rechenmeister" ] ||
  fail "Name=$(key Name "$edition_entry") in $edition_entry is not the edition's"
[ "$(key Icon "$edition_entry")" = "$app_id" ] || fail "Icon in $edition_entry is not the id $app_id"
for size in 64 128 256; do
  icon=usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  has "$icon" || fail "the icon $icon (Icon=$icon_name in $entry) is not in the package"
  kind=$(file -b "$root/$icon")
  [[ $kind == "PNG image data, $size x $size,"* ]] || fail "$icon is not a ${size}x${size} PNG: $kind"
done
icon=usr/share/icons/hicolor/scalable/apps/$icon_name.svg
has "$icon" || fail "the scalable icon $icon is not in the package"
grep -q '<svg ' "$root/$icon" || fail "$icon is not an SVG drawing"

# On Wayland the window names its desktop entry itself: the program must carry the entry's id
# (Qt keeps the string literal as UTF-16).
utf16=""
for ((i = 0; i < ${#app_id}; i++)); do
  c=${app_id:i:1}
  [ "$c" = . ] && c='\.'
  utf16+="$c\\x00"
done
LC_ALL=C grep -qaP "$utf16" "$root/$program" || fail "$program does not name its desktop entry $app_id"

echo "== appstreamcli validate --no-net $metainfo"
# Pedantic notes and infos are fine; a warning or an error is not.
report=$(appstreamcli validate --no-net --pedantic "$root/$metainfo" 2>&1) || true
echo "$report"
! grep -qE '^[EW]: |Validation failed' <<<"$report" || fail "appstreamcli reports problems in $metainfo"
grep -qxF "  <id>$app_id</id>" "$root/$metainfo" || fail "the AppStream component's id is not $app_id"
grep -qxF "  <launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$root/$metainfo" ||
  fail "the AppStream launchable does not name $app_id.desktop"

echo "== man --warnings $manpage"
report=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/$manpage" 2>&1 >/dev/null)
[ -z "$report" ] || { echo "$report" >&2; fail "the manual page has warnings"; }
grep -q 'Subtraktion' <<<"$(MANWIDTH=80 man -l "$root/$manpage" 2>/dev/null)" || fail "the manual page does not render"

# One release: the package's version, the changelog's first entry and the AppStream release.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$root/$doc/changelog.gz")
head -n 1 <<<"$changelog" | grep -qF "ranvel ($version) " || fail "the changelog's first entry is not version $version"
changelog_date=$(sed -n 's/^ -- .*>  //p' <<<"$changelog" | head -n 1)
release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$root/$metainfo" | head -n 1)
[ "$release" = "<release version=\"$version\" date=\"$(date -u -d "$changelog_date" +%F)\"" ] ||
  fail "the AppStream release ($release) does not match the changelog ($version, $changelog_date)"
grep -qF /usr/share/common-licenses/GPL-3 "$root/$doc/copyright" ||
  fail "the copyright file does not refer to /usr/share/common-licenses/GPL-3"

depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
for p in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-dejavu-core libc6 libstdc++6; do
  grep -qxF "$p" <<<"$depends_names" || fail "Depends does not name $p: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
tr ',|' '\n\n' <<<"$recommends" | awk '{ print $1 }' | grep -qxF qt6-wayland ||
  fail "Recommends does not name qt6-wayland: $recommends"
[ "$(dpkg-deb -f "$deb" Maintainer)" != "Ranvel developers <ranvel-dev@example.org>" ] ||
  fail "the package still names the stand-in maintainer"

echo "check-package: OK: $deb"
