#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the README's example game against it,
# with the README's CMake lines (find_package) and with pkg-config; runs each as a user would
# until F4. So the guide's instructions are the ones that are tested. Built once more with the
# headers included as <orrivane/QRV.h>.
# Usage: PackageTest.sh BUILD_DIR README CLOSE_REQUEST_TOOL
set -euo pipefail
build=$(realpath "$1") readme=$(realpath "$2") closeRequest=$3
here=$(dirname "$(realpath "$0")")
prefix=$(mktemp -d) game=$(mktemp -d)
trap 'rm -rf "$prefix" "$game"' EXIT

# The first code block of each kind in the README.
block() { awk -v kind="$1" '$0 == "```" kind {on = 1; next} on && $0 == "```" {exit} on {print}' "$readme"; }
block cpp > "$game/main.cpp"
block cmake > "$game/CMakeLists.txt"
[[ -s "$game/main.cpp" && -s "$game/CMakeLists.txt" ]] || { echo "FAIL: the README has no example"; exit 1; }
(( $(wc -l < "$game/CMakeLists.txt") <= 10 )) || { echo "FAIL: the README's CMake takes more than ten lines"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
cmake -S "$game" -B "$game/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$game/with-cmake" >/dev/null
"$here/../program/ExpectNormalQuit.sh" "$game/with-cmake/my-game" f4 "$closeRequest"

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# shellcheck disable=SC2046 # pkg-config's flags are words of the compiler's command line
g++ -std=c++17 "$game/main.cpp" -o "$game/my-game-pc" $(pkg-config --cflags --libs orrivane)
"$here/../program/ExpectNormalQuit.sh" "$game/my-game-pc" f4 "$closeRequest"

# The same game with its headers named by their folder, <orrivane/QRV.h>, builds both ways too.
mkdir "$game/angled"
cp "$game/CMakeLists.txt" "$game/angled/"
sed -E 's|#include "([A-Za-z0-9]+\.h)"|#include <orrivane/\1>|' "$game/main.cpp" > "$game/angled/main.cpp"
grep -q '#include <orrivane/QRV.h>' "$game/angled/main.cpp" || { echo "FAIL: no include was rewritten"; exit 1; }
cmake -S "$game/angled" -B "$game/angled/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$game/angled/with-cmake" >/dev/null
# shellcheck disable=SC2046 # pkg-config's flags are words of the compiler's command line
g++ -std=c++17 "$game/angled/main.cpp" -o "$game/angled/my-game-pc" $(pkg-config --cflags --libs orrivane)
echo "built and ran the README's game with find_package and with pkg-config, built it with <orrivane/…> includes"
