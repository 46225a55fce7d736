#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what the desktop
# needs to show the program: the entry's keys, and that the program, the
# icon and the file kind it names are where the entry says.
# Usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check-install: $*" >&2; exit 1; }
entry=$prefix/share/applications/balanzo.desktop
[ -f "$entry" ] || fail "no desktop entry"
key() { sed -n "s/^$1=//p" "$entry"; }

[ "$(head -n 1 "$entry")" = "[Desktop Entry]" ] || fail "the entry's first line"
[ "$(key Type)" = Application ] || fail "Type"
[ "$(key Name)" = Balanzo ] || fail "Name"
exec_line=$(key Exec)
program=${exec_line%% *}
[ -x "$prefix/bin/$program" ] || fail "Exec names $program, not installed"
[ -x "$prefix/bin/balanzo-cli" ] || fail "balanzo-cli not installed"
icon=$(key Icon)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon"
case ";$(key Categories)" in *";Office;"*) ;; *) fail "Categories without Office" ;; esac
mime=$(key MimeType)
mime=${mime%;}
grep -q "type=\"$mime\"" "$prefix/share/mime/packages/balanzo.xml" || fail "no file kind $mime"
grep -q 'pattern="\*.lgr"' "$prefix/share/mime/packages/balanzo.xml" || fail "no *.lgr"
for sound in 002.wav 003.wav 004.wav; do
    [ -f "$prefix/share/balanzo/sounds/$sound" ] || fail "no sound $sound"
done
# Every line is a group, a comment or a key=value pair.
if grep -vqE '^(\[.*\]|#.*|[A-Za-z0-9-]+(\[[A-Za-z_@]+\])?=.*|)$' "$entry"; then
    fail "a line of the entry is neither a key nor a group"
fi
echo "check-install: the desktop entry, program, icon, file kind and sounds are in place"
