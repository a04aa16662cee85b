#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what landed there: the
# programs run from it, the desktop entry and the AppStream metainfo pass their
# validators, the man pages render and name every option the CLI offers, and
# the PNG icons have the sizes their folders claim, and the report font lies
# beside the programs, with its licence, and is the one their PDF embeds.
# usage: install_tree_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"; source="$2"
prefix="$(mktemp -d)"; trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
app_id=org.cwrbridge.CwrBridge
share="$prefix/share"

# Programs.
"$prefix/bin/cwr-bridge-cli" -o "$prefix/flexural.txt" flexural ||
  fail "installed CLI exited $?"
cmp -s "$prefix/flexural.txt" "$source/tests/reference/flexural.txt" ||
  fail "installed CLI's flexural report differs from the reference"
[ "$("$prefix/bin/cwr-bridge" --version)" = "cwr-bridge $(sed -n 's/^project(cwr-bridge VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")" ] ||
  fail "cwr-bridge --version does not print the project version"

# The report font: a copy of the file the build found, its licence, and the
# installed CLI's PDF embedding it, the same document with the system's fonts
# hidden (a mount namespace of its own; needs root and unshare).
found="$(sed -n 's/^CWR_PDF_FONT_FILE:FILEPATH=//p' "$build/CMakeCache.txt")"
font="$share/cwr-bridge/fonts/$(basename "$found")"
if [ -f "$font" ] && [ ! -L "$font" ] && cmp -s "$font" "$found"; then
  grep -q "SIL OPEN FONT LICENSE" "$font.copyright.txt" || fail "no licence beside $font"
  "$prefix/bin/cwr-bridge-cli" flexural --pdf "$prefix/flexural.pdf" >/dev/null ||
    fail "installed CLI's --pdf exited $?"
  pdffonts "$prefix/flexural.pdf" | grep -q "+NotoSansMonoCJKsc-Regular .* yes yes yes" ||
    fail "installed CLI's PDF does not embed the report font"
  if unshare -m sh -c 'mount -t tmpfs none /usr/share/fonts' 2>/dev/null; then
    unshare -m sh -c 'mount -t tmpfs none /usr/share/fonts && exec "$@"' sh \
      "$prefix/bin/cwr-bridge-cli" flexural --pdf "$prefix/hidden.pdf" >/dev/null
    cmp -s "$prefix/hidden.pdf" "$prefix/flexural.pdf" ||
      fail "without the system's fonts the installed CLI's PDF differs"
  else
    echo "the system's fonts could not be hidden (needs root and unshare): that part is not checked"
  fi
else
  fail "report font $found not installed as $font"
fi

# Desktop entry.
desktop="$share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx 'Name=桥上无缝线路计算' "$desktop" || fail "desktop entry: Chinese Name"
grep -qx 'Exec=cwr-bridge' "$desktop" || fail "desktop entry: Exec"
grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry: Icon"
grep -qx 'Categories=Science;Engineering;' "$desktop" || fail "desktop entry: Categories"
grep -q '^GenericName=[A-Za-z]' "$desktop" && grep -q '^Comment=[A-Za-z]' "$desktop" ||
  fail "desktop entry: English GenericName and Comment"

# AppStream metainfo: valid, and names this desktop entry and version.
metainfo="$share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate $metainfo"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "metainfo: launchable"
grep -q '@PROJECT_VERSION@' "$metainfo" && fail "metainfo: version not filled in"

# Man pages render without warnings and document every option of the CLI.
for page in cwr-bridge cwr-bridge-cli; do
  file="$share/man/man1/$page.1"
  rendered="$(MANWIDTH=100 man --warnings -l "$file" 2>"$prefix/man-warnings" | col -b)"
  [ -s "$prefix/man-warnings" ] && fail "man page $page: $(head -3 "$prefix/man-warnings")"
  grep -q "^NAME" <<<"$rendered" || fail "man page $page does not render"
done
cli_page="$(MANWIDTH=200 man -l "$share/man/man1/cwr-bridge-cli.1" 2>/dev/null | col -b)"
studies="$("$prefix/bin/cwr-bridge-cli" --help | awk '/^Subcommands:/{s=1; next} s && NF {print $1}')"
[ -n "$studies" ] || fail "no studies listed by --help"
# The interaction command reads a project file and is listed apart from the studies.
for study in "" $studies interaction; do
  # shellcheck disable=SC2086
  for option in $("$prefix/bin/cwr-bridge-cli" $study --help | grep -oE -- '--[a-z][a-z0-9-]+' | sort -u); do
    grep -qF -- "$option" <<<"$cli_page" || fail "man page lacks $option (${study:-global})"
  done
  [ -z "$study" ] || grep -qw -- "$study" <<<"$cli_page" || fail "man page lacks the study $study"
done

# The example projects, and the installed CLI reading one of them.
examples="$share/cwr-bridge/examples"
[ "$(ls "$examples"/*.json 2>/dev/null | wc -l)" -eq "$(ls "$source"/examples/*.json | wc -l)" ] ||
  fail "example projects not all installed"
"$prefix/bin/cwr-bridge-cli" interaction "$examples/single-span-24m.json" -o "$prefix/single.txt"
status=$?
[ "$status" -le 1 ] && grep -q . "$prefix/single.txt" || fail "interaction on an installed example exited $status"

# Icons: the SVG and each PNG at the size of its folder.
[ -s "$share/icons/hicolor/scalable/apps/$app_id.svg" ] &&
  grep -q '<svg' "$share/icons/hicolor/scalable/apps/$app_id.svg" || fail "scalable icon"
for size in 16 32 48 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file -b "$png" | grep -q "PNG image data, $size x $size" || fail "icon $png: $(file -b "$png")"
done

[ "$failures" -eq 0 ] && echo "install tree: all checks passed"
exit $((failures > 0))
