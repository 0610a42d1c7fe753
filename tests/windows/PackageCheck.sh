#!/usr/bin/env bash
# Installs the Windows build into a temporary prefix and builds the README's example game
# outside the tree against it, with the README's CMake lines (find_package), the package's
# toolchain file and the libraries' prefix, and with pkg-config and the cross compiler; runs
# each under Wine on a virtual display until F4 and expects exit status 0, with the DLLs and
# font beside it. The Breakout (examples/breakout) is built and run against it the same way.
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
env -u DISPLAY "$root/scripts/run-windows-program" "$game/with-pc/my-game.exe" "$game/with-pc/run" 2
# The Breakout, a game of its own tree; without the test kit in the package, its tests are left
# out.
cmake -S "$root/examples/breakout" -B "$game/breakout" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Orrivane/mingw-w64-x86_64.cmake" \
    -DORRIVANE_WINDOWS_PREFIX="$deps" -DCMAKE_PREFIX_PATH="$prefix" >"$game/configure.log" 2>&1 ||
    { cat "$game/configure.log"; exit 1; }
cmake --build "$game/breakout" >"$game/build.log" 2>&1 || { cat "$game/build.log"; exit 1; }
env -u DISPLAY "$root/scripts/run-windows-program" "$game/breakout/breakout.exe" "$game/breakout/run" 2
grep -q 'class="error"' "$game/breakout/run/QRV-ErrorReport.html" &&
    { echo "FAIL: the Breakout reported an error: $(grep error "$game/breakout/run/QRV-ErrorReport.html")"; exit 1; }
echo "built the README's game against the installed Windows package with find_package and with"
echo "pkg-config, and the Breakout with find_package, and ran them under Wine"
