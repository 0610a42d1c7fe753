#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the Breakout (examples/breakout) on its
# own against it, as a game outside the tree is built, then runs its tests headless with
# ctest. So the Breakout is written against the installed package and nothing else.
# Usage: BreakoutPackageTest.sh BUILD_DIR BREAKOUT_SOURCE_DIR
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2")
prefix=$(mktemp -d) work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
# A copy, so that nothing of the tree around it can be reached.
cp -r "$source" "$work/breakout"
cmake -S "$work/breakout" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" >"$work/log" 2>&1 ||
    fail "configuring failed: $(cat "$work/log")"
cmake --build "$work/build" -j"$(nproc)" >"$work/log" 2>&1 || fail "the build failed: $(cat "$work/log")"
[[ -x "$work/build/breakout" ]] || fail "no breakout program was built"
ctest --test-dir "$work/build" --no-tests=error --output-on-failure >"$work/log" 2>&1 ||
    fail "the tests failed: $(cat "$work/log")"
grep -q '100% tests passed' "$work/log" || fail "ctest: $(cat "$work/log")"
echo "the Breakout built against the installed package and passed $(grep -c ' Passed' "$work/log") tests"
