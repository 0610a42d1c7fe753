# shellcheck shell=bash
# Shared steps of the whole-program scenarios. Each scenario runs in a fresh folder with a
# recording opener first on PATH, on a virtual display of its own.
set -euo pipefail

# On failure the program's own output is shown too.
fail() {
    echo "FAIL: $*" >&2
    [[ -s "${work:-/nonexistent}/program.log" ]] && sed 's/^/program: /' "$work/program.log" >&2
    exit 1
}

enter_fresh_folder() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work"
    mkdir bin
    cat >bin/xdg-open <<EOF
#!/bin/sh
printf "%s\n" "\$1" >> "$work/opened.txt"
EOF
    chmod +x bin/xdg-open
    export PATH="$work/bin:$PATH"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
}

# Whether the display still answers, for a failure's message.
display_state() {
    xdpyinfo >/dev/null 2>&1 && echo "answers" || echo "does not answer"
}

# The window of the program with this pid, once it is mapped.
wait_for_window() {
    local pid=$1 window=""
    for _ in $(seq 1 200); do
        window=$(xdotool search --onlyvisible --classname '^Orrivane$' 2>/dev/null | head -n 1 || true)
        [[ -n "$window" ]] && { echo "$window"; return 0; }
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared (the display $DISPLAY $(display_state))"
        sleep 0.05
    done
    fail "no window of class Orrivane appeared"
}

# Starts the program with its output in program.log, waits for its window and gives it the
# focus: sets pid and window.
start_and_focus() {
    "$@" </dev/null >"$work/program.log" 2>&1 &
    pid=$!
    window=$(wait_for_window "$pid")
    xdotool windowfocus --sync "$window"
}

# Waits until the program has printed a line that matches the pattern; fails if it ends first.
wait_for_output() {
    local pid=$1 pattern=$2
    for _ in $(seq 1 400); do
        grep -q -- "$pattern" "$work/program.log" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended before printing '$pattern'"
        sleep 0.05
    done
    fail "the program did not print '$pattern' within 20 s"
}

# The last frame a game that prints "frame N" lines (the reporting game) has told of; 0 before.
last_frame() {
    { grep -o '^frame [0-9]*' "$work/program.log" || echo "frame 0"; } | tail -n 1 | cut -d' ' -f2
}

# Waits until such a game has played past the frame; fails if it stops or ends.
wait_for_frame_past() {
    local pid=$1 frame=$2
    for _ in $(seq 1 400); do
        (($(last_frame) > frame)) && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended at frame $(last_frame)"
        sleep 0.05
    done
    fail "no frame past $frame within 20 s: the game stopped at frame $(last_frame)"
}

# Waits for the program to end and checks its exit status.
expect_exit() {
    local pid=$1 expected=$2 status=0
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; fail "the program did not end"; }
    wait "$pid" || status=$?
    [[ $status -eq $expected ]] || fail "exit status $status, expected $expected"
}

count() { grep -o -- "$1" "$2" | wc -l; }

# The report files of a normal quit.
expect_reports_of_a_normal_quit() {
    local report
    [[ $(count '<!DOCTYPE' ResourceManager-Report.html) -eq 1 ]] || fail "ResourceManager-Report.html should have one header"
    [[ $(count '</html>' ResourceManager-Report.html) -eq 2 ]] || fail "ResourceManager-Report.html should have two footers"
    [[ $(count '<!DOCTYPE' QRV-ErrorReport.html) -eq 1 ]] || fail "QRV-ErrorReport.html should have its header"
    [[ $(count '</html>' QRV-ErrorReport.html) -eq 0 ]] || fail "QRV-ErrorReport.html should have no footer"
    for report in SpriteManager-Report WindowManager-Report SoundManager-Report Render2D-Report; do
        [[ -f $report.html ]] || fail "$report.html is missing"
        [[ $(count '<!DOCTYPE' $report.html) -eq 1 && $(count '</html>' $report.html) -eq 1 ]] ||
            fail "$report.html should have one header and one footer"
        [[ $(count 'class="error"' $report.html) -eq 0 ]] || fail "$report.html has an error entry"
    done
    [[ ! -e opened.txt ]] || fail "a report was opened: $(cat opened.txt)"
}

# The report files of a start-up failure: one entry, no footer anywhere, nothing opened.
expect_reports_of_a_failure() {
    local message=$1 report
    [[ $(count 'class="error"' WindowManager-Report.html) -eq 1 ]] || fail "WindowManager-Report.html should hold one entry"
    grep -qF "<td>$message</td>" WindowManager-Report.html || fail "the entry should say: $message"
    for report in *.html; do
        [[ $(count '</html>' "$report") -eq 0 ]] || fail "$report has a footer"
    done
    sleep 0.3
    [[ ! -e opened.txt ]] || fail "a report was opened: $(cat opened.txt)"
}
