#!/bin/sh
# `cmake --install --strip` of a built tree (as the README gives it) into a
# temporary prefix puts there the program and the simulated radio, without
# their debugging information, a valid desktop entry that starts the
# program, and the icon that entry names; the programs resolve every library
# they need:
#   install_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cmake --install "$build" --prefix "$prefix" --strip >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "cmake --install"; }

for program in cv-r47x radiosim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not an installed program"
  readelf -S "$prefix/bin/$program" >"$work/sections" || fail "readelf bin/$program"
  if grep -q '\.debug_' "$work/sections"; then
    fail "bin/$program keeps its debugging information"
  fi
  ldd "$prefix/bin/$program" >"$work/ldd" || fail "ldd bin/$program"
  if grep -q "not found" "$work/ldd"; then
    cat "$work/ldd" >&2
    fail "bin/$program misses a library"
  fi
done
"$prefix/bin/radiosim" --help | grep -q "^usage: radiosim" || fail "the installed radiosim does not run"

entry="$prefix/share/applications/cv-r47x.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx "Exec=cv-r47x" "$entry" || fail "the desktop entry does not start bin/cv-r47x"
grep -qx "Icon=cv-r47x" "$entry" || fail "the desktop entry names another icon"
[ -s "$prefix/share/icons/hicolor/scalable/apps/cv-r47x.svg" ] || fail "no icon"
echo "install: passed"
