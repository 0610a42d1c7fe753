#!/usr/bin/env bash
# Installs the build into a temporary prefix, builds the game of tests/package/basics against
# it as a game outside the tree is built, and runs it as a user would on the test's own X
# display (no window manager), from a folder that is not the program's, with a French keyboard
# layout. From outside it checks: the shapes' pixels at their depths and the texture found
# beside the program, the caption "Title · N" under the frame limit, a screenshot equal to the
# window's picture, fullscreen over the screen and back to the place and size before, the
# camera moving and zooming a world sprite while a sprite fixed to the screen stays, the mouse
# over that sprite in world coordinates, text typed with xdotool reaching the game, the game's
# collisions and clock, and QRV::Quit: exit 0 and every report finished.
# Usage: BasicsPackageTest.sh BUILD_DIR BASICS_GAME_SOURCE_DIR
source "$(dirname "$0")/../program/WindowManagerLib.sh"
build=$(realpath "$1") source=$(realpath "$2")
enter_fresh_folder

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp -r "$source" game
cmake -S game -B game/build -DCMAKE_PREFIX_PATH="$work/prefix" >build.log 2>&1 ||
    fail "configuring failed: $(cat build.log)"
cmake --build game/build >build.log 2>&1 || fail "the build failed: $(cat build.log)"
[[ -f game/build/tile.png && ! -e tile.png ]] || fail "the texture is not beside the program only"

# How many pixels of the part WxH+X+Y of a picture are of the colour #RRGGBB.
pixels_of() {
    convert "$1" -alpha off -depth 8 -crop "$2" +repage -format %c histogram:info:- |
        awk -v colour="$3" '$3 == colour {found = $1 + 0} END {print found + 0}'
}

# Lines of: part, colour, count, what it shows.
expect_pixels() {
    local picture=$1 part colour expected what found
    while read -r part colour expected what; do
        found=$(pixels_of "$picture" "$part" "$colour")
        [[ $found -eq $expected ]] || fail "$what: $found pixels of $colour in $part of $picture, not $expected"
    done
}

# The panel (red, 100 x 50 at (10, 10), depth -0.5) covers the ball (green, radius 20 about
# (110, 35), depth -0.8) though the ball was registered first; the 1-pixel line (white, from
# (30, 40) to (30, 200), depth -0.2) lies over the panel though registered after it. The tile
# (blue, 32 x 32) was put at (500, 300) by SetPosition.
expect_scene() {
    expect_pixels "$1" <<'PIXELS'
800x600+0+0    #FF0000 4980 the panel's red, all of it
100x50+10+10   #FF0000 4980 the panel at (10, 10), 100 x 50, less the line over it
100x50+10+10   #FFFFFF 20   the line over the panel
800x600+0+0    #FFFFFF 160  the line, 160 pixels long
800x1+0+50     #FFFFFF 1    the line, one pixel across over the panel
800x1+0+100    #FFFFFF 1    the line, one pixel across below it
1x60+110+0     #00FF00 40   the ball's height at its centre, right of the panel
60x1+90+35     #00FF00 20   the ball's radius right of the panel
800x600+0+0    #0000FF 1024 the tile's blue, all of it
32x32+500+300  #0000FF 1024 the tile at (500, 300)
PIXELS
    local half colours
    # Half a circle of radius 20 is 628 pixels; its 32-sided polygon is a little less.
    half=$(pixels_of "$1" 800x600+0+0 '#00FF00')
    ((half >= 610 && half <= 640)) || fail "the ball's visible half is $half pixels, not about 628"
    colours=$(convert "$1" -alpha off -format %c histogram:info:- | wc -l)
    [[ $colours -eq 5 ]] || fail "the picture holds $colours colours, not black and the four drawn"
}

# Zoomed 2x about (400, 300) and moved by (10, 20), the tile lies from (620, 340) 64 x 64; the
# panel, fixed to the screen, is where its rectangle says; the ball and the line left the
# picture with the world.
expect_camera() {
    expect_pixels "$1" <<'PIXELS'
800x600+0+0    #0000FF 4096 the tile's blue, all of it
64x64+620+340  #0000FF 4096 the tile zoomed and moved
800x600+0+0    #FF0000 5000 the panel's red, all of it
100x50+10+10   #FF0000 5000 the panel fixed to the screen
800x600+0+0    #00FF00 0    the ball, which the camera moved away
800x600+0+0    #FFFFFF 0    the line, which the camera moved away
PIXELS
}

setxkbmap fr
start_and_focus game/build/basics-game
# shellcheck disable=SC2154 # start_and_focus sets pid and window
wait_for_output "$pid" '^ready$'
grep -q '^texture refused' program.log && fail "the texture beside the program was not found"
grep -qx 'collisions: panel and ball 1, shared 90 15 110 55, touching circles 1 at 30, tile and ball 0' \
    program.log || fail "the game's collisions: $(grep '^collisions' program.log)"

# The rate follows the title once the first second is measured; the limit holds it at 60.
# xprop and xdotool read and write text beyond ASCII only in a UTF-8 locale; the game runs in
# the one the test was given.
caption=""
for _ in $(seq 1 100); do
    caption=$(LC_ALL=C.UTF-8 xprop -id "$window" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
    [[ $caption =~ ^Title\ ·\ [1-9][0-9]*$ ]] && break
    sleep 0.1
done
[[ $caption =~ ^Title\ ·\ ([1-9][0-9]*)$ ]] || fail "the caption is '$caption', not 'Title · N'"
((BASH_REMATCH[1] <= 62)) || fail "the caption's rate is above the frame limit of 60: '$caption'"

import -window "$window" scene.png
expect_scene scene.png
xdotool key --delay 30 F1
wait_for_output "$pid" '^screenshot taken$'
[[ $(identify -format '%m %wx%h' shot.png) == "PNG 800x600" ]] || fail "the screenshot is $(identify shot.png)"
differing=$(compare -metric AE shot.png scene.png null: 2>&1) || true
[[ $differing == 0 ]] || fail "the screenshot and the window's picture differ in $differing pixels"

xdotool windowmove --sync "$window" 40 30
expect_client "$window" "40 30 800 600"
xdotool key --delay 30 F2
wait_for_output "$pid" '^fullscreen on$'
expect_client "$window" "$(geometry "$(xwininfo -root | awk '/Window id:/ {print $4}')")"
xdotool key --delay 30 F3
wait_for_output "$pid" '^fullscreen off$'
expect_client "$window" "40 30 800 600"

xdotool key --delay 30 F5
wait_for_output "$pid" '^camera set$'
for _ in $(seq 1 50); do
    import -window "$window" camera.png
    [[ $(pixels_of camera.png 800x600+0+0 '#00FF00') -eq 0 ]] && break
    sleep 0.1
done
expect_camera camera.png
xdotool mousemove --window "$window" 640 360
wait_for_output "$pid" '^mouse at 640 360, in the world 520 330, over the tile 1$'

typed='Hello, typé text!'
LC_ALL=C.UTF-8 xdotool type --delay 30 "$typed"
wait_for_output "$pid" "^typed \[$typed\]$"
xdotool key --delay 30 Escape
expect_exit "$pid" 0
[[ $(grep '^typed' program.log | tail -n 1) == "typed [$typed]" ]] ||
    fail "more was typed than the script typed: $(grep '^typed' program.log | tail -n 1)"
grep -qx destroyed program.log || fail "Destroy did not run"
expect_reports_of_a_normal_quit

# Frames add up to the time since the first one; ticks to the time since the start, give or
# take the ticks still owed; no more than 60 frames a second.
read -r tick ticks frames summed since_first since_start < <(sed -n \
    's/^time: tick \([0-9.]*\), \([0-9]*\) ticks, \([0-9]*\) frames of \([0-9.]*\) s, \([0-9.]*\) s since the first frame, \([0-9.]*\) s since the start$/\1 \2 \3 \4 \5 \6/p' \
    program.log)
[[ -n ${since_start:-} ]] || fail "the game told no time: $(grep '^time' program.log)"
awk -v tick="$tick" -v ticks="$ticks" -v frames="$frames" -v summed="$summed" \
    -v first="$since_first" -v start="$since_start" 'BEGIN {
        d = summed - first; t = ticks * tick - start
        exit !(tick == 0.033 && d < 0.25 && d > -0.25 && t < 0.5 && t > -0.5 && frames <= 62 * first + 2)
    }' || fail "the clock's seconds disagree: $(grep '^time' program.log)"
echo "built against the installed package; pixels, caption '$caption', screenshot, fullscreen, camera, mouse, typed text, collisions and clock as drawn and told; quit with 0"
