#!/usr/bin/env bash
# Runs a command in a new, empty folder that is removed afterwards, so that the report files a
# game writes where it runs stay out of the build folder.
# Usage: InFreshFolder.sh COMMAND [ARGUMENT...]
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
status=0
"$@" || status=$?
exit "$status"
