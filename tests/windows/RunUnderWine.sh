#!/usr/bin/env bash
# The tests' emulator on Windows: runs a test program under Wine in the tests' own Wine prefix
# (kept between runs), with Wine's messages off, no dialog asking to install Mono or Gecko, and
# the program's CR LF line ends on stdout turned into LF, so that ctest and the discovery of
# googletest's cases read its output as a Linux program's. Exits with the program's status.
# Usage: tests/windows/RunUnderWine.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/orrivane/wine-tests}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# The program's output goes through files: Wine's own services, which the first programs
# start and which outlive them, would hold a pipe open and the test with it.
output=$(mktemp) errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
status=0
wine "$@" </dev/null >"$output" 2>"$errors" || status=$?
# A test program always writes something; one that failed before writing a byte never started
# (seen under load, once in hundreds of runs, without a word from Wine). It runs once more,
# and stderr says so.
if [[ $status -ne 0 && ! -s "$output" && ! -s "$errors" ]]; then
    echo "RunUnderWine: $1 ended with status $status before writing anything: running it again" >&2
    status=0
    wine "$@" </dev/null >"$output" 2>"$errors" || status=$?
fi
tr -d '\r' <"$output"
tr -d '\r' <"$errors" >&2
exit "$status"
