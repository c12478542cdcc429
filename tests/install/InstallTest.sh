#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed programs.
#   InstallTest.sh BUILD_DIR WITH_GUI(ON/OFF)
set -euo pipefail
build=$1; gui=$2
prefix=$(mktemp -d); trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "install"; }
rm -f "$prefix.log"

[ "$("$prefix/bin/krvctl" --version)" = "1.3.24" ] || fail "krvctl --version"
[ -x "$prefix/bin/krv614-sim" ] || fail "krv614-sim not installed"
"$prefix/bin/krvctl" defaults -o "$prefix/d.cnt" || fail "krvctl defaults"
"$prefix/bin/krvctl" dump "$prefix/d.cnt" > "$prefix/d.json" || fail "krvctl dump of the installed defaults"
grep -q '"Соединение 1"' "$prefix/d.json" || fail "dump lacks the connection pages"

lang="$prefix/share/krv-configurator/lang/en/lng.txt"
[ -f "$lang" ] || fail "English language file not installed"
"$prefix/bin/krvctl" lang check "$lang" > /dev/null || fail "installed language file not accepted"

if [ "$gui" = ON ]; then
  [ "$("$prefix/bin/krv-configurator" --version)" = "1.3.24" ] || fail "krv-configurator --version"
  desktop="$prefix/share/applications/krv-configurator.desktop"
  grep -q '^Exec=krv-configurator$' "$desktop" || fail "desktop entry"
  grep -q '^Name\[ru\]=' "$desktop" || fail "desktop entry without a Russian name"
  [ -s "${lang%.txt}.qm" ] || fail "English translation not installed beside the language file"
  grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/krv-configurator.svg" || fail "icon"
fi
echo "installed and ran from $prefix"
