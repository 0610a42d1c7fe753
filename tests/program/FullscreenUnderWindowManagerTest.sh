#!/usr/bin/env bash
# Turns a game's window fullscreen and back, twice, under a window manager that frames it
# (openbox, on the test's own display), after the user has moved and resized it: fullscreen,
# the client covers the whole screen at its corner with no frame; back, the frame is where it
# was, as large as it was, around a client of the size before, on the X server and as the window
# system tells the game, which draws at the client's corner each time. A game that starts
# fullscreen, before the window manager has told any frame, comes back as an outer 800 x 600
# at the corner with the client inside the frame.
# The game is window-state-game, which turns fullscreen on and off with F11 (and starts
# fullscreen when given "fullscreen").
# Usage: FullscreenUnderWindowManagerTest.sh WINDOW_STATE_GAME [windowed|fullscreen]
source "$(dirname "$0")/WindowManagerLib.sh"
game=$1 start=${2:-windowed}
enter_fresh_folder
read -r _ _ screen_width screen_height < <(geometry "$(xwininfo -root | awk '/Window id:/ {print $4}')")
fullscreen_line="FULLSCREEN on outer 0 0 $screen_width $screen_height client $screen_width $screen_height"

if [[ "$start" == fullscreen ]]; then
    start_and_focus "$game" fullscreen
    expect_line_after 0 "$fullscreen_line"
    expect_client "$window" "0 0 $screen_width $screen_height"
    expect_corners_drawn "$window" "$screen_width" "$screen_height"
    xdotool key --window "$window" F11
    read -r left right top bottom < <(frame_extents "$window")
    client_width=$((800 - left - right)) client_height=$((600 - top - bottom))
    expect_outer "$window" "0 0 800 600"
    expect_client "$window" "$left $top $client_width $client_height"
    expect_corners_drawn "$window" "$client_width" "$client_height"
else
    start_and_focus "$game"
    read -r left right top bottom < <(frame_extents "$window")
    expect_outer "$window" "0 0 800 600"
fi
# Where a user might have left it: the window manager places the frame, the client inside.
wmctrl -i -r "$window" -e 0,100,80,640,360
expect_client "$window" "$((100 + left)) $((80 + top)) 640 360"
outer=$(geometry "$(frame_of "$window")")
[[ "$outer" == "100 80 $((640 + left + right)) $((360 + top + bottom))" ]] ||
    fail "moved and resized, the frame is at x y width height $outer"
expect_corners_drawn "$window" 640 360

for round in 1 2; do
    mark=$(lines_so_far)
    xdotool key --window "$window" F11
    expect_line_after "$mark" "$fullscreen_line"
    expect_client "$window" "0 0 $screen_width $screen_height"
    expect_outer "$window" "0 0 $screen_width $screen_height"
    expect_corners_drawn "$window" "$screen_width" "$screen_height"

    mark=$(lines_so_far)
    xdotool key --window "$window" F11
    expect_line_after "$mark" "FULLSCREEN off outer $outer client 640 360"
    expect_outer "$window" "$outer"
    expect_client "$window" "$((100 + left)) $((80 + top)) 640 360"
    [[ "$(frame_extents "$window")" == "$left $right $top $bottom" ]] ||
        fail "round $round: the frame came back as $(frame_extents "$window"), not $left $right $top $bottom"
    expect_corners_drawn "$window" 640 360
done

click_close_box "$window"
expect_exit "$pid" 0
expect_reports_of_a_normal_quit
echo "under openbox, started $start: fullscreen ${screen_width} x ${screen_height} at (0, 0) and back to the frame $outer around 640 x 360, twice; closed by its close box"
