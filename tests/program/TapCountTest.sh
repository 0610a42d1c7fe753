#!/usr/bin/env bash
# Taps Space fifty times with xdotool, each tap shorter than a tick: the presses Update and
# IndepedentUpdate are told of add up to the taps, and no tick hears of one later than the
# tick after its message. Then types a line: each tick and each frame are told of each
# character once, the taps' spaces included.
# Usage: TapCountTest.sh TAP_COUNT_GAME
source "$(dirname "$0")/ProgramTestLib.sh"
game=$1
enter_fresh_folder

start_and_focus "$game"
sleep 0.3
mapfile -t taps < <(yes space | head -n 50)
xdotool key --delay 30 "${taps[@]}"
xdotool type --delay 30 'Typed,1+1=2!'
sleep 0.3
xdotool key --delay 20 F4
expect_exit "$pid" 0
counts=$(grep '^update presses' "$work/program.log") || fail "the game printed no counts"
grep -q 'disagree' "$work/program.log" && fail "the press flag and the count disagreed"
[[ $counts =~ ^update\ presses\ 50\ releases\ 50\ late\ ticks\ 0\ .*frame\ presses\ 50$ ]] ||
    fail "50 taps were sent: $counts"
echo "$counts"
spaces=$(printf '%50s' '')
expected="typed by ticks [${spaces}Typed,1+1=2!] by frames [${spaces}Typed,1+1=2!]"
typed=$(grep '^typed by ticks' "$work/program.log") || fail "the game printed no typed text"
[[ $typed == "$expected" ]] || fail "the text typed was not told once: $typed"
