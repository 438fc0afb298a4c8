#!/bin/sh
# ./scripts/build on a build folder configured by hand with Ninja builds with
# Ninja, and a folder not configured yet gets Unix Makefiles. The real script
# runs on a small project of its own beside it (the script builds whatever
# project lies above its folder), so the test configures nothing heavy:
#   build_generator_test.sh SOURCE_DIR
set -eu
src=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
mkdir "$root/scripts"
cp "$src/scripts/build" "$src/scripts/cmake-generator" "$root/scripts/"
cat >"$root/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(generator_probe NONE)
add_custom_target(probe ALL COMMAND ${CMAKE_COMMAND} -E touch built)
EOF
configured_with() { grep -qx "CMAKE_GENERATOR:INTERNAL=$1" "$root/build/CMakeCache.txt"; }

# As the README's "Building by hand" allows, then the script.
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
"$root/scripts/build" >"$root/log" 2>&1 || { cat "$root/log" >&2; fail "./scripts/build on a folder configured with Ninja"; }
configured_with Ninja || fail "the folder no longer uses Ninja"
[ -f "$root/build/built" ] || fail "nothing was built"

rm -rf "$root/build"
"$root/scripts/build" probe >"$root/log" 2>&1 || { cat "$root/log" >&2; fail "./scripts/build on a new folder"; }
configured_with "Unix Makefiles" || fail "a new folder is not configured with Unix Makefiles"
[ -f "$root/build/built" ] || fail "nothing was built in the new folder"
echo "build generator: passed"
