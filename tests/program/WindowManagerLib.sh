# shellcheck shell=bash
# Steps of the scenarios under a window manager: the frame and the client as the X server has
# them, the game's printed messages, what it drew, and its use of the processor. They build on
# the whole-program steps, in the folder enter_fresh_folder made.
# shellcheck source=ProgramTestLib.sh
source "$(dirname "${BASH_SOURCE[0]}")/ProgramTestLib.sh"

# Position and size on the screen of a window: x y width height.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# The window manager's frame: the window's ancestor just below the root.
frame_of() {
    local window=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    for _ in 1 2 3 4 5 6 7 8; do
        parent=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ {print $4}')
        [[ $((parent)) -eq $((root)) ]] && { echo "$window"; return 0; }
        window=$parent
    done
    fail "no frame found around the window"
}

# The frame's borders as the window manager tells them: left right top bottom.
frame_extents() {
    local extents=""
    for _ in $(seq 1 100); do
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
        [[ -n "$extents" && "$extents" != "0 0 0 0" ]] && { echo "$extents"; return 0; }
        sleep 0.05
    done
    fail "the window manager told no frame"
}

# Waits for a geometry: the frame's (outer) or the window's own (client).
expect_geometry_of() {
    local what=$1 window=$2 expected=$3 found=""
    for _ in $(seq 1 100); do
        found=$(geometry "$window")
        [[ "$found" == "$expected" ]] && return 0
        sleep 0.05
    done
    fail "the $what is at x y width height $found, not $expected"
}
expect_outer() { expect_geometry_of "outer frame" "$(frame_of "$1")" "$2"; }
expect_client() { expect_geometry_of "client area" "$1" "$2"; }

lines_so_far() { wc -l <"$work/program.log"; }

# Waits until the game's last size message gives this client size.
expect_last_size() {
    local last=""
    for _ in $(seq 1 200); do
        last=$(grep '^WM_SIZE ' "$work/program.log" | tail -n 1 || true)
        [[ "$last" == "WM_SIZE $1" ]] && return 0
        sleep 0.05
    done
    fail "the last size message is '$last', not 'WM_SIZE $1'"
}

# Waits for a line the game prints after the first MARK lines.
expect_line_after() {
    local mark=$1 line=$2
    for _ in $(seq 1 200); do
        tail -n +"$((mark + 1))" "$work/program.log" | grep -qx -- "$line" && return 0
        sleep 0.05
    done
    fail "the game was not dispatched '$line'"
}

colour_at() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)] %[fx:int(255*p{$2,$3}.g+.5)] %[fx:int(255*p{$2,$3}.b+.5)]" info:
}

# The game's green square stays at (10, 10) and its red one sits in the client's
# bottom-right corner; a frame or two may pass before the new size is drawn.
expect_corners_drawn() {
    local window=$1 width=$2 height=$3 corner="" home="" inside=""
    for _ in $(seq 1 50); do
        import -window "$window" drawn.png
        corner=$(colour_at drawn.png $((width - 4)) $((height - 4)))
        home=$(colour_at drawn.png 14 14)
        inside=$(colour_at drawn.png $((width - 20)) $((height - 20)))
        [[ "$corner" == "255 0 0" && "$home" == "0 255 0" && "$inside" == "0 0 0" ]] && return 0
        sleep 0.1
    done
    fail "at ${width} x ${height} the corner is ($corner), (14, 14) is ($home), inside the corner ($inside)"
}

# The processor time the process used in a second, in clock ticks.
ticks_in_a_second() {
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$1/stat")
    sleep 1
    after=$(awk '{print $14 + $15}' "/proc/$1/stat")
    echo $((after - before))
}

# An inactive game waits; an active one runs frames without pause (no vsync here).
expect_idle() {
    local used
    used=$(ticks_in_a_second "$1")
    [[ $used -le 5 ]] || fail "the inactive game used $used ticks of the processor in a second"
}
expect_busy() {
    local used
    used=$(ticks_in_a_second "$1")
    [[ $used -ge 10 ]] || fail "the active game used only $used ticks of the processor in a second"
}

# Clicks the close box at the right end of the frame's title bar.
click_close_box() {
    local right top x y width height
    read -r _ right top _ < <(frame_extents "$1")
    read -r x y width height < <(geometry "$(frame_of "$1")")
    xdotool mousemove --sync $((x + width - right - 10)) $((y + top / 2)) click 1
}
