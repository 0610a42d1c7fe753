#!/usr/bin/env bash
# Installs the build into a temporary prefix, builds an outside game against it with CMake's
# find_package and with pkg-config, and runs each as a user would until F4.
# Usage: PackageTest.sh BUILD_DIR CLOSE_REQUEST_TOOL
set -euo pipefail
build=$(realpath "$1") closeRequest=$2
here=$(dirname "$(realpath "$0")")
prefix=$(mktemp -d) game=$(mktemp -d)
trap 'rm -rf "$prefix" "$game"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
cp "$here/OutsideGame.cpp" "$game/"
cp "$here/CMakeLists.txt.in" "$game/CMakeLists.txt"

cmake -S "$game" -B "$game/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$game/with-cmake" >/dev/null
"$here/../program/ExpectNormalQuit.sh" "$game/with-cmake/outside-game" f4 "$closeRequest"

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# shellcheck disable=SC2046
g++ -std=c++17 "$game/OutsideGame.cpp" -o "$game/outside-game-pc" $(pkg-config --cflags --libs orrivane)
"$here/../program/ExpectNormalQuit.sh" "$game/outside-game-pc" f4 "$closeRequest"
echo "built and ran an outside game with find_package and with pkg-config"
