#!/usr/bin/env bash
# Plays the demo as a user would: the ship flies right while the right arrow is held, a shot
# goes off with space, and F4 ends the game cleanly with every asset loaded.
# Usage: DemoTest.sh DEMO_PROGRAM
source "$(dirname "$0")/ProgramTestLib.sh"
program=$1
enter_fresh_folder

start_and_focus "$program"
sleep 1

# The ship is the only thing of its green; the middle of its box is where it is.
shipAt() {
    import -window "$window" "$1"
    convert "$1" -fuzz 10% -fill white -opaque '#30e080' -fill black +opaque white -format '%@' info:
}
before=$(shipAt before.png)
xdotool keydown --delay 2 Right
sleep 1.5
xdotool keyup --delay 2 Right
xdotool key --delay 5 space
sleep 0.3
after=$(shipAt after.png)
echo "ship box before: $before, after: $after"
xBefore=$(echo "$before" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+.*/\1/')
xAfter=$(echo "$after" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+.*/\1/')
[[ $before =~ ^[0-9]+x[0-9]+\+ ]] || fail "the ship is not on the screen"
# 1.5 s at 4 pixels a tick is about 180 pixels; the window's edge may stop it sooner.
(( xAfter - xBefore > 60 )) || fail "the ship did not move right (from x $xBefore to $xAfter)"

xdotool key --delay 20 F4
expect_exit "$pid" 0
[[ $(count 'class="error"' QRV-ErrorReport.html) -eq 0 ]] || fail "an asset failed to load: $(grep error QRV-ErrorReport.html)"
echo "the ship moved from x $xBefore to $xAfter"
