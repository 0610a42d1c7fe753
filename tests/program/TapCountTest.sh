#!/usr/bin/env bash
# Taps Space fifty times with xdotool, each tap shorter than a tick: the presses Update and
# IndepedentUpdate are told of add up to the taps, and no tick hears of one later than the
# tick after its message.
# Usage: TapCountTest.sh TAP_COUNT_GAME
source "$(dirname "$0")/ProgramTestLib.sh"
game=$1
enter_fresh_folder

start_and_focus "$game"
sleep 0.3
mapfile -t taps < <(yes space | head -n 50)
xdotool key --delay 30 "${taps[@]}"
sleep 0.3
xdotool key --delay 20 F4
expect_exit "$pid" 0
counts=$(grep '^update presses' "$work/program.log") || fail "the game printed no counts"
grep -q 'disagree' "$work/program.log" && fail "the press flag and the count disagreed"
[[ $counts =~ ^update\ presses\ 50\ releases\ 50\ late\ ticks\ 0\ .*frame\ presses\ 50$ ]] ||
    fail "50 taps were sent: $counts"
echo "$counts"
