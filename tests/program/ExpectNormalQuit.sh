#!/usr/bin/env bash
# Runs the program as a user would and ends it one way; it must quit cleanly, exit 0 and
# leave the report files of a normal quit. Under a window manager the frame is outside the
# 800 x 600, and the client is smaller by it. Whatever audio device the machine has or lacks,
# neither ALSA nor OpenAL Soft prints a line.
# Usage: ExpectNormalQuit.sh PROGRAM f4|closebox|sigterm|quit CLOSE_REQUEST_TOOL
# (quit: the program ends itself by QRV::Quit.)
source "$(dirname "$0")/WindowManagerLib.sh"
program=$1 how=$2 closeRequest=$3
enter_fresh_folder

"$program" </dev/null >"$work/program.log" 2>&1 &
pid=$!
# A game that ends itself may be gone before its window could be looked for.
[[ $how == quit ]] || window=$(wait_for_window "$pid")

if [[ $how == f4 ]]; then
    WIDTH=800 HEIGHT=600
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        read -r left right top bottom < <(frame_extents "$window")
        WIDTH=$((800 - left - right)) HEIGHT=$((600 - top - bottom))
        expect_outer "$window" "0 0 800 600"
        expect_client "$window" "$left $top $WIDTH $HEIGHT"
    else
        expect_client "$window" "0 0 800 600"
    fi
    caption=""
    for _ in $(seq 1 100); do
        caption=$(xdotool getwindowname "$window")
        [[ $caption =~ ^[0-9]+$ ]] && break
        sleep 0.1
    done
    [[ $caption =~ ^[1-9][0-9]*$ ]] || fail "the caption is '$caption', not a frame rate"
    import -window "$window" screen.png
    [[ $(convert screen.png -format '%wx%h %[fx:maxima]' info:) == "${WIDTH}x${HEIGHT} 0" ]] ||
        fail "the window is not all black: $(convert screen.png -format '%wx%h %[fx:maxima]' info:)"
    xdotool windowfocus --sync "$window"
    xdotool key --delay 20 F4
elif [[ $how == quit ]]; then
    :
elif [[ $how == closebox ]]; then
    sleep 0.5
    "$closeRequest" "$window"
else
    sleep 0.5
    kill -TERM "$pid"
fi

expect_exit "$pid" 0
expect_reports_of_a_normal_quit
if [[ $how == quit ]]; then
    # No Update after the one that asked; the frame it ran in was finished.
    grep -Eq '^destroyed after 10 ticks, [1-9][0-9]* frames$' "$work/program.log" ||
        fail "Destroy did not run after the tenth tick: $(cat "$work/program.log")"
fi
! grep -E '^(ALSA lib|AL lib)' "$work/program.log" ||
    fail "the audio libraries printed to the program's output (ALSOFT_DRIVERS=${ALSOFT_DRIVERS-unset})"
echo "quit by $how: exit 0, reports complete"
