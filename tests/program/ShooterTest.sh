#!/usr/bin/env bash
# Plays the shooter as a user would, from a folder other than its own: the caption carries the
# game's title, shots fly while space is held, and Escape ends the game with exit status 0, every
# report finished and every asset found beside the program.
# Usage: ShooterTest.sh SHOOTER_PROGRAM
source "$(dirname "$0")/ProgramTestLib.sh"
program=$1
enter_fresh_folder

start_and_focus "$program"
sleep 1
caption=$(xdotool getwindowname "$window")
[[ $caption =~ ^Shooter( · [0-9]+)?$ ]] || fail "the caption is '$caption'"

# The shots are the only thing of their yellow.
xdotool mousemove --window "$window" 700 300
xdotool keydown --delay 2 space
sleep 0.6
import -window "$window" firing.png
xdotool keyup --delay 2 space
shots=$(convert firing.png -fuzz 5% -fill black +opaque '#fff266' -fill white -opaque '#fff266' \
    -format '%[fx:round(mean*w*h)]' info:)
(( shots > 20 )) || fail "no shots on the screen ($shots pixels of their yellow)"
# The frame rate follows the title once it has been measured.
sleep 0.5
caption=$(xdotool getwindowname "$window")
[[ $caption =~ ^Shooter\ ·\ [0-9]+$ ]] || fail "the caption is '$caption'"

xdotool key --delay 20 Escape
expect_exit "$pid" 0
expect_reports_of_a_normal_quit
[[ $(count 'class="error"' QRV-ErrorReport.html) -eq 0 ]] || fail "an asset failed to load: $(grep error QRV-ErrorReport.html)"
echo "caption '$caption', $shots pixels of shots on the screen, exit status 0 on Escape"
