#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the README's test of an outside game
# against it: with the README's CMake lines (find_package) and run by ctest, and with
# pkg-config and run a test a process; each way with the framework's headers included as
# "QRV.h", as written, and as <orrivane/QRV.h>. The tests run headless.
# Usage: TestKitPackageTest.sh BUILD_DIR README PLAYER_PNG
set -euo pipefail
build=$(realpath "$1") readme=$(realpath "$2") picture=$(realpath "$3")
prefix=$(mktemp -d) work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/quoted"
awk -v folder="$work/quoted" -f "$(dirname "$0")/ReadmeFiles.awk" "$readme"
cd "$work"
[[ -s quoted/CMakeLists.txt ]] || fail "the README marks no CMakeLists.txt for a game's tests"
grep -q '^TEST(' quoted/*.cpp || fail "the README marks no file with a TEST"
cp "$picture" quoted/player.png

cmake --install "$build" --prefix "$prefix" >/dev/null
# The same files with every installed header named by its folder.
cp -r quoted angled
for header in "$prefix"/include/orrivane/*.h; do
    name=$(basename "$header")
    sed -i "s|#include \"$name\"|#include <orrivane/$name>|" angled/*.cpp angled/*.h
done
grep -q '#include <orrivane/OrrivaneTestKit.h>' angled/*.cpp || fail "no include was rewritten"
if grep -q '#include <orrivane/' quoted/*.cpp quoted/*.h; then fail "the README's files are not as written"; fi

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
for form in quoted angled; do
    cmake -S "$form" -B "$form/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" >"$form.log" 2>&1 ||
        fail "$form: configuring failed: $(cat "$form.log")"
    cmake --build "$form/with-cmake" >"$form.log" 2>&1 || fail "$form: the build failed: $(cat "$form.log")"
    ctest --test-dir "$form/with-cmake" --no-tests=error --output-on-failure >"$form.log" 2>&1 ||
        fail "$form: the tests failed under ctest: $(cat "$form.log")"
    grep -q '100% tests passed' "$form.log" || fail "$form: ctest: $(cat "$form.log")"

    mkdir "$form/with-pkg-config"
    # shellcheck disable=SC2046 # pkg-config's flags are words of the compiler's command line
    g++ -std=c++17 "$form"/*.cpp -o "$form/with-pkg-config/tests" \
        $(pkg-config --cflags --libs orrivane-testkit gtest_main) || fail "$form: pkg-config build failed"
    cp "$picture" "$form/with-pkg-config/player.png"
    tests=$(cd "$form/with-pkg-config" && ./tests --gtest_list_tests |
        awk '/^[^ ]/ {suite = $1; next} {print suite $1}')
    [[ -n "$tests" ]] || fail "$form: the pkg-config build lists no tests"
    for test in $tests; do
        (cd "$form/with-pkg-config" && ./tests --gtest_filter="$test" >run.log 2>&1) ||
            fail "$form: $test failed: $(cat "$form/with-pkg-config/run.log")"
    done
    echo "$form: built and passed with find_package and with pkg-config ($(echo "$tests" | wc -l) tests)"
done
