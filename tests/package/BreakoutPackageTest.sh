#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds an example game written as one outside
# the tree (examples/breakout, examples/shooter) on its own against it, then runs its tests
# headless with ctest. So the game is written against the installed package and nothing else.
# Its program is named as its folder. Usage: BreakoutPackageTest.sh BUILD_DIR GAME_SOURCE_DIR
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2")
name=$(basename "$source")
prefix=$(mktemp -d) work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
# A copy, so that nothing of the tree around it can be reached.
cp -r "$source" "$work/$name"
cmake -S "$work/$name" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" >"$work/log" 2>&1 ||
    fail "configuring failed: $(cat "$work/log")"
cmake --build "$work/build" -j"$(nproc)" >"$work/log" 2>&1 || fail "the build failed: $(cat "$work/log")"
[[ -x "$work/build/$name" ]] || fail "no $name program was built"
ctest --test-dir "$work/build" --no-tests=error --output-on-failure >"$work/log" 2>&1 ||
    fail "the tests failed: $(cat "$work/log")"
grep -q '100% tests passed' "$work/log" || fail "ctest: $(cat "$work/log")"
echo "$name built against the installed package and passed $(grep -c ' Passed' "$work/log") tests"
