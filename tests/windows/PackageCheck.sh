#!/usr/bin/env bash
# Installs the Windows build into a temporary prefix and builds the README's example game
# outside the tree against it, with the README's CMake lines (find_package), the package's
# toolchain file and the libraries' prefix, and with pkg-config and the cross compiler; runs
# each under Wine on a virtual display until F4 and expects exit status 0, with the DLLs and
# font beside it. The Breakout and the shooter (examples/) are built and run against it the same
# way, and their tests and the README's test of an outside game are built with the package's
# test kit and pass under Wine. Every installed header builds with -Wnon-virtual-dtor -Werror.
# Usage: tests/windows/PackageCheck.sh [BUILD_DIR]   (default: build-windows, made by make windows)
set -euo pipefail
if [[ "${1:-}" == "--help" ]]; then
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build-windows}")
prefix=$(mktemp -d) game=$(mktemp -d)
trap 'rm -rf "$prefix" "$game"' EXIT

# The first code block of each kind in the README.
block() { awk -v kind="$1" '$0 == "```" kind {on = 1; next} on && $0 == "```" {exit} on {print}' "$root/README.md"; }
block cpp > "$game/main.cpp"
block cmake > "$game/CMakeLists.txt"
[[ -s "$game/main.cpp" && -s "$game/CMakeLists.txt" ]] || { echo "FAIL: the README has no example"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/SDL2.dll bin/OpenAL32.dll bin/libmpg123-0.dll bin/libmp3lame-0.dll \
    bin/libstdc++-6.dll bin/fonts/DejaVuSans.ttf \
    lib/cmake/Orrivane/mingw-w64-x86_64.cmake lib/pkgconfig/orrivane.pc; do
    [[ -e "$prefix/$file" ]] || { echo "FAIL: the package has no $file"; exit 1; }
done
deps=$("$root/scripts/windows-deps" --print-prefix)
cmake -S "$game" -B "$game/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Orrivane/mingw-w64-x86_64.cmake" \
    -DORRIVANE_WINDOWS_PREFIX="$deps" \
    -DCMAKE_PREFIX_PATH="$prefix" >"$game/configure.log" 2>&1 || { cat "$game/configure.log"; exit 1; }
cmake --build "$game/build" >"$game/build.log" 2>&1 || { cat "$game/build.log"; exit 1; }
[[ -e "$game/build/fonts/DejaVuSans.ttf" && -e "$game/build/SDL2.dll" ]] ||
    { echo "FAIL: orrivane_copy_runtime_dlls put no DLLs or font beside the game"; exit 1; }

export WINDOW_SIZE_TOOL="$build/orrivane_window_size.exe"
env -u DISPLAY "$root/scripts/run-windows-program" "$game/build/my-game.exe" "$game/run" 2

# With pkg-config, the package's bin/ copied beside the game by hand.
mkdir "$game/with-pc"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$deps/lib/pkgconfig" PKG_CONFIG_PATH=
# shellcheck disable=SC2046 # pkg-config's flags are words of the compiler's command line
x86_64-w64-mingw32-g++-posix -std=c++17 "$game/main.cpp" -o "$game/with-pc/my-game.exe" \
    $(pkg-config --cflags --libs orrivane)
cp -r "$prefix/bin/." "$game/with-pc/"
# Every installed header builds with the warnings of a game that deletes its own kinds of the
# framework's classes through their bases.
for header in "$prefix"/include/orrivane/*.h; do
    echo "#include <orrivane/$(basename "$header")>"
done > "$game/headers.cpp"
# shellcheck disable=SC2046 # pkg-config's flags are words of the compiler's command line
x86_64-w64-mingw32-g++-posix -std=c++17 -fsyntax-only -Wall -Wextra -Wnon-virtual-dtor -Werror \
    "$game/headers.cpp" $(pkg-config --cflags orrivane) ||
    { echo "FAIL: the installed headers give warnings"; exit 1; }
env -u DISPLAY "$root/scripts/run-windows-program" "$game/with-pc/my-game.exe" "$game/with-pc/run" 2
# A game's tests run under Wine at build time (their discovery) and by ctest, in the programs'
# Wine prefix, OpenAL on its null device, on a virtual display of their own.
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/orrivane/wine}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
# Configures and builds SOURCE in BUILD against the package; with a third argument, runs its
# tests, which must be that many.
build_and_test() {
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Orrivane/mingw-w64-x86_64.cmake" \
        -DORRIVANE_WINDOWS_PREFIX="$deps" -DCMAKE_PREFIX_PATH="$prefix" >"$game/configure.log" 2>&1 ||
        { cat "$game/configure.log"; exit 1; }
    env -u DISPLAY "$root/scripts/with-display" cmake --build "$2" >"$game/build.log" 2>&1 ||
        { cat "$game/build.log"; exit 1; }
    [[ $# -lt 3 ]] && return
    # As the suite's are: the pointer kept away from the tests' windows, whose scripted mouse
    # Wine's own moves would undo. A game's tests run under plain wine, as the package's
    # toolchain file has them, and under load one now and then ends before it writes a byte
    # (the suite's own launcher runs such a test again); a test that failed runs once more,
    # and the log says so. The same tests run in the suite itself.
    env -u DISPLAY "$root/scripts/with-display" "$root/tests/windows/run-tests" "$2" \
        --no-tests=error --output-on-failure --repeat until-pass:2 -j4 >"$game/test.log" 2>&1 ||
        { cat "$game/test.log"; exit 1; }
    grep -q "100% tests passed, 0 tests failed out of $3\$" "$game/test.log" ||
        { echo "FAIL: $1: not $3 tests passed:"; cat "$game/test.log"; exit 1; }
    wineserver -w
}

# The Breakout, a game of its own tree, with its tests on the package's test kit.
build_and_test "$root/examples/breakout" "$game/breakout" 3
env -u DISPLAY "$root/scripts/run-windows-program" "$game/breakout/breakout.exe" "$game/breakout/run" 2
grep -q 'class="error"' "$game/breakout/run/QRV-ErrorReport.html" &&
    { echo "FAIL: the Breakout reported an error: $(grep error "$game/breakout/run/QRV-ErrorReport.html")"; exit 1; }
build_and_test "$root/examples/shooter" "$game/shooter" 3
env -u DISPLAY "$root/scripts/run-windows-program" "$game/shooter/shooter.exe" "$game/shooter/run" 2
grep -q 'class="error"' "$game/shooter/run/QRV-ErrorReport.html" &&
    { echo "FAIL: the shooter reported an error: $(grep error "$game/shooter/run/QRV-ErrorReport.html")"; exit 1; }

# The README's test of an outside game, with find_package.
mkdir "$game/kit"
awk -v folder="$game/kit" -f "$root/tests/package/ReadmeFiles.awk" "$root/README.md"
cp "$root/testkit/example/assets/player.png" "$game/kit/"
build_and_test "$game/kit" "$game/kit/build" 2
echo "built the README's game against the installed Windows package with find_package and with"
echo "pkg-config, the Breakout, the shooter and the README's test of a game with find_package,"
echo "and ran them and their tests under Wine"
