#!/usr/bin/env bash
# Builds a program against the Windows libraries of scripts/windows-deps (building them first if
# their prefix is not complete) with the toolchain file, and runs it under Wine on a virtual
# display: each library is called once, OpenAL on its null device. Exits 0 when all answer.
# Usage: tests/windows/check-deps.sh [--prefix DIR]   (as scripts/windows-deps)
set -euo pipefail
if [[ "${1:-}" == "--help" ]]; then
    sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/windows-deps" "$@"
prefix=$("$root/scripts/windows-deps" "$@" --print-prefix)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$root/tests/windows/deps" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DORRIVANE_WINDOWS_PREFIX="$prefix" >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; exit 1; }
cmake --build "$scratch/build" -j "$(nproc)" >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; exit 1; }
# The DLLs go beside the programs, as a game ships them: nothing is found through a path.
cp "$prefix"/bin/*.dll "$scratch/build/"
mkdir "$scratch/files"

# Wine's own files are kept between runs (its first start takes a while); of its messages only
# those of DLLs not found are shown; no dialog asks to install Mono or Gecko; OpenAL plays to
# its null device.
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/orrivane/wine} WINEDEBUG=-all,err+module
export WINEDLLOVERRIDES="mscoree,mshtml=" ALSOFT_DRIVERS=null
font=$(fc-match -f '%{file}' 'DejaVu Sans')
# Both programs on one display, which stays until Wine's last process has left it.
status=0
# shellcheck disable=SC2016 # the inner script takes its values as arguments
"$root/scripts/with-display" bash -c '
    status=0
    wine "$1/DepsCheck.exe" "Z:$2" "Z:$3" || status=$?
    ctest --test-dir "$1" --output-on-failure || status=$?
    wineserver -w
    exit "$status"' check "$scratch/build" "$font" "$scratch/files" || status=$?
if [[ $status -eq 0 ]]; then
    echo "check-deps: every library answers under Wine"
else
    echo "check-deps: failed (exit $status)" >&2
fi
exit "$status"
