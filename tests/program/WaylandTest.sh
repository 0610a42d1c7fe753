#!/usr/bin/env bash
# Runs the program on a real Wayland compositor of its own, as a user would there.
#   seatless PROGRAM: headless weston, which offers no seat: start-up fails cleanly, exit 1 with
#     the report's entry and the reason on stderr, no crash.
#   sway PROGRAM f4|sigterm: headless sway, run as an unprivileged user as it must be: the
#     caption (read over sway's IPC) is a number; F4 typed with wtype, or SIGTERM, ends it.
#   weston PROGRAM f4|sigterm: weston in a window of the test's X display: the caption (read
#     from weston's protocol log) is a number; F4 typed into weston's window, or SIGTERM.
# Usage: WaylandTest.sh seatless|sway|weston PROGRAM [f4|sigterm]
source "$(dirname "$0")/ProgramTestLib.sh"
compositor=$1 program=$2 how=${3:-}
enter_fresh_folder
runtime=$(mktemp -d)
chmod 700 "$runtime"
helpers=()
end_helpers() {
    for helper in "${helpers[@]}"; do
        kill "$helper" 2>/dev/null || true
        wait "$helper" 2>/dev/null || true
    done
    rm -rf "$work" "$runtime"
}
trap end_helpers EXIT
export XDG_RUNTIME_DIR=$runtime

# Waits for the compositor's socket: sets socket.
wait_for_socket() {
    socket=""
    for _ in $(seq 1 200); do
        socket=$(find "$runtime" -maxdepth 1 -type s -name "$1" -printf '%f\n' | head -n 1)
        [[ -n "$socket" ]] && return 0
        kill -0 "${helpers[0]}" 2>/dev/null || { sed 's/^/compositor: /' "$work/compositor.log" >&2; fail "the compositor ended"; }
        sleep 0.05
    done
    fail "the compositor opened no socket"
}

start_program() {
    env -u DISPLAY WAYLAND_DISPLAY="$socket" "$program" </dev/null >"$work/program.log" 2>&1 &
    pid=$!
}

# Waits until read_caption gives a whole number.
expect_numeric_caption() {
    caption=""
    for _ in $(seq 1 100); do
        caption=$(read_caption || true)
        [[ $caption =~ ^[1-9][0-9]*$ ]] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
    fail "the caption is '$caption', not a frame rate"
}

case $compositor in
seatless)
    weston --backend=headless-backend.so --idle-time=0 --socket=orrivane-0 </dev/null >"$work/compositor.log" 2>&1 &
    helpers+=($!)
    wait_for_socket orrivane-0
    start_program
    expect_exit "$pid" 1
    expect_reports_of_a_failure "Failed to create window!"
    grep -q '^Orrivane: SDL: the wayland driver .* no seat' "$work/program.log" ||
        fail "stderr does not say why the wayland driver was not used"
    echo "on a compositor without a seat: exit 1, the report's entry, the reason on stderr"
    exit 0
    ;;
sway)
    # sway refuses to run as root; the runtime folder is its user's.
    chown 65534:65534 "$runtime"
    printf 'output HEADLESS-1 resolution 1280x1024\n' >"$runtime/config"
    setpriv --reuid=65534 --regid=65534 --clear-groups env -u DISPLAY -u WAYLAND_DISPLAY \
        HOME="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$runtime/config" </dev/null >"$work/compositor.log" 2>&1 &
    helpers+=($!)
    wait_for_socket 'sway-ipc.*'
    ipc=$socket
    wait_for_socket 'wayland-*'
    read_caption() {
        swaymsg -s "$runtime/$ipc" -t get_tree | jq -r '.. | objects | select(.app_id? == "Orrivane") | .name'
    }
    # Each wtype brings a keyboard of its own; the first keys may come before the program has
    # taken it, so F4 is typed again until the program ends.
    type_f4() {
        for _ in $(seq 1 20); do
            WAYLAND_DISPLAY=$socket wtype -s 300 -k F4 || true
            sleep 0.3
            kill -0 "$pid" 2>/dev/null || return 0
        done
    }
    ;;
weston)
    # No panel: its launcher would take a stray click.
    printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
    weston --backend=x11-backend.so --idle-time=0 --socket=orrivane-0 --debug --width=1024 --height=768 \
        --config="$work/weston.ini" </dev/null >"$work/compositor.log" 2>&1 &
    helpers+=($!)
    wait_for_socket orrivane-0
    WAYLAND_DISPLAY=$socket weston-debug proto </dev/null >"$work/protocol.log" 2>/dev/null &
    helpers+=($!)
    read_caption() {
        grep -so 'xdg_toplevel@[0-9]*\.set_title("[^"]*")' "$work/protocol.log" | tail -n 1 | sed 's/.*("\(.*\)")/\1/'
    }
    # The X server's focus follows the pointer into weston's window (taking the focus there
    # explicitly made weston drop the program's keyboard focus); weston gives the keyboard to
    # the program's window as it appears. F4 is typed until the program ends.
    type_f4() {
        xdotool mousemove --sync 512 384
        for _ in $(seq 1 20); do
            xdotool key --delay 20 F4
            sleep 0.5
            kill -0 "$pid" 2>/dev/null || return 0
        done
    }
    ;;
*)
    fail "no compositor '$compositor'"
    ;;
esac

start_program
expect_numeric_caption
if [[ $how == f4 ]]; then
    type_f4
else
    kill -TERM "$pid"
fi
expect_exit "$pid" 0
expect_reports_of_a_normal_quit
echo "on $compositor: caption $caption, ended by $how, exit 0, reports complete"
