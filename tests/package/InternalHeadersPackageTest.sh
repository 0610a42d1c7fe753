#!/usr/bin/env bash
# Installs the build into a temporary prefix: its headers must be those of the public folders,
# no more, no fewer. Then the README's game is built against it with find_package and with
# pkg-config as written, and once for each of the framework's own headers (every header of the
# tree outside the public folders, but for the other platform's public ones) included first as "Name.h" and as <orrivane/Name.h>: the game
# as written builds, and every one of those fails because its header cannot be found.
# Usage: InternalHeadersPackageTest.sh BUILD_DIR README SOURCE_DIR PUBLIC_FOLDER...
set -euo pipefail
build=$(realpath "$1") readme=$(realpath "$2") source=$(realpath "$3")
shift 3
public=() outside=()
for folder in "$@"; do
    public+=("$(realpath "$folder")")
    outside+=(-not -path "$(realpath "$folder")/*")
done
prefix=$(mktemp -d) work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
headers() { find "$@" -name '*.h' -printf '%f\n' | sort; }

cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$(headers "$prefix/include")
expected=$(headers "${public[@]}")
[[ -n "$installed" ]] || fail "no header was installed"
[[ "$installed" == "$expected" ]] ||
    fail "the installed headers are not the public folders' ones: $(diff <(echo "$expected") <(echo "$installed"))"
[[ -z "$(find "$prefix/include" -mindepth 1 -not -path "$prefix/include/orrivane" -not -path "$prefix/include/orrivane/*.h")" ]] ||
    fail "the installed include folder holds more than include/orrivane/*.h"

# A header of the other platform's public folder (Win32/inc/WindowSystem.h) has a public name.
mapfile -t internal < <(comm -23 <(find "$source/source" "$source/testkit" -name '*.h' "${outside[@]}" -printf '%f\n' | sort -u) <(echo "$expected"))
(( ${#internal[@]} > 0 )) || fail "no header of the framework's own was found in $source"

# The README's game, and the same game with one of the framework's own headers included first.
awk '$0 == "```cpp" {on = 1; next} on && $0 == "```" {exit} on {print}' "$readme" > "$work/main.cpp"
awk '$0 == "```cmake" {on = 1; next} on && $0 == "```" {exit} on {print}' "$readme" > "$work/CMakeLists.txt"
[[ -s "$work/main.cpp" && -s "$work/CMakeLists.txt" ]] || fail "the README has no example"
variants=()
for header in "${internal[@]}"; do
    stem=${header%.h}
    { echo "#include \"$header\""; cat "$work/main.cpp"; } > "$work/quoted-$stem.cpp"
    { echo "#include <orrivane/$header>"; cat "$work/main.cpp"; } > "$work/angled-$stem.cpp"
    variants+=("quoted-$stem:$header" "angled-$stem:orrivane/$header")
done
for variant in "${variants[@]}"; do
    echo "add_executable(${variant%%:*} ${variant%%:*}.cpp)"
    echo "target_link_libraries(${variant%%:*} PRIVATE Orrivane::orrivane Orrivane::entry)"
done >> "$work/CMakeLists.txt"

# Each variant fails on its own first line, for want of its header.
expectMissing() { # LOG HOW
    for variant in "${variants[@]}"; do
        grep -F "${variant%%:*}.cpp:1:" "$1" | grep -qF "fatal error: ${variant#*:}: No such file or directory" ||
            fail "$2: the game that includes ${variant#*:} did not fail for want of it: $(cat "$1")"
    done
}

cmake -S "$work" -B "$work/with-cmake" -G "Unix Makefiles" -DCMAKE_PREFIX_PATH="$prefix" >"$work/log" 2>&1 ||
    fail "configuring failed: $(cat "$work/log")"
cmake --build "$work/with-cmake" --target my-game >"$work/log" 2>&1 ||
    fail "find_package: the game as written failed to build: $(cat "$work/log")"
[[ -x "$work/with-cmake/my-game" ]] || fail "find_package: no game was built"
if cmake --build "$work/with-cmake" -j"$(nproc)" -- -k >"$work/log" 2>&1; then
    fail "find_package: the games with the framework's own headers built"
fi
expectMissing "$work/log" find_package

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
mapfile -t flags < <(pkg-config --cflags --libs orrivane | tr ' ' '\n' | grep .)
g++ -std=c++17 "$work/main.cpp" -o "$work/my-game-pc" "${flags[@]}" >"$work/log" 2>&1 ||
    fail "pkg-config: the game as written failed to build: $(cat "$work/log")"
: >"$work/log"
for variant in "${variants[@]}"; do
    if g++ -std=c++17 "$work/${variant%%:*}.cpp" -o "$work/${variant%%:*}" "${flags[@]}" >>"$work/log" 2>&1; then
        fail "pkg-config: the game that includes ${variant#*:} built"
    fi
done
expectMissing "$work/log" pkg-config
echo "the public headers alone are installed; the game builds with them and fails with any of ${#internal[@]} of the framework's own, both ways, both include forms"
