#!/usr/bin/env bash
# Runs a game under a window manager that frames its window (openbox, on the test's own
# display) as a user would: the frame's outer size is 800 x 600 at the top-left and the client
# is smaller by the frame; resized, maximised, minimised and restored, with the focus taken
# away and given back, the game is told the client's size and activity, draws at the client's
# corner, and waits without the processor while inactive; the close box ends it.
# The game is window-state-game, which prints its size and activation messages.
# Usage: UnderWindowManagerTest.sh WINDOW_STATE_GAME
source "$(dirname "$0")/WindowManagerLib.sh"
game=$1
enter_fresh_folder

start_and_focus "$game"
read -r left right top bottom < <(frame_extents "$window")
client_width=$((800 - left - right)) client_height=$((600 - top - bottom))
expect_last_size "$client_width $client_height"
expect_outer "$window" "0 0 800 600"
expect_client "$window" "$left $top $client_width $client_height"
expect_corners_drawn "$window" "$client_width" "$client_height"

for size in "500 400" "1000 700"; do
    read -r width height <<<"$size"
    xdotool windowsize --sync "$window" "$width" "$height"
    expect_last_size "$size"
    expect_corners_drawn "$window" "$width" "$height"
done

wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
expect_outer "$window" "0 0 1280 1024"
read -r _ _ width height < <(geometry "$window")
expect_last_size "$width $height"
expect_corners_drawn "$window" "$width" "$height"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
expect_last_size "1000 700"

mark=$(lines_so_far)
xdotool windowminimize --sync "$window"
expect_line_after "$mark" "WM_SIZE 0 0"
expect_line_after "$mark" "WM_ACTIVATE 0"
expect_idle "$pid"
mark=$(lines_so_far)
xdotool windowactivate --sync "$window"
expect_line_after "$mark" "WM_ACTIVATE 1"
expect_last_size "1000 700"
expect_busy "$pid"

# Another program's window takes the focus as it appears, and is given it besides.
mark=$(lines_so_far)
xmessage -name other "another window" </dev/null >/dev/null 2>&1 &
other_pid=$!
other=""
for _ in $(seq 1 100); do
    other=$(xdotool search --onlyvisible --classname '^other$' 2>/dev/null | head -n 1 || true)
    [[ -n "$other" ]] && break
    sleep 0.05
done
[[ -n "$other" ]] || fail "the other window did not appear"
xdotool windowactivate --sync "$other" 2>/dev/null
expect_line_after "$mark" "WM_ACTIVATE 0"
expect_idle "$pid"
mark=$(lines_so_far)
xdotool windowactivate --sync "$window"
expect_line_after "$mark" "WM_ACTIVATE 1"
expect_busy "$pid"
kill "$other_pid"

click_close_box "$window"
expect_exit "$pid" 0
expect_reports_of_a_normal_quit
echo "under openbox: outer 800 x 600 at (0, 0), client ${client_width} x ${client_height}; resized, maximised, minimised, restored, focus away and back; closed by its close box"
