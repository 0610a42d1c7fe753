# shellcheck shell=bash
# The scenarios of a recorded run and its replay, for a game that prints its state every frame
# as "frame N ..." lines (tests/program/ReplayStateGame.cpp): recorded with ORRIVANE_RECORD
# under a real X server and played with xdotool, then replayed with ORRIVANE_REPLAY in its own
# window, which closes at the recording's end. Each scenario runs in a folder of its own under
# the fresh folder; the game's stdout goes to program.log there, its stderr to program.err,
# the replay's to replay.log and replay.err.
source "$(dirname "${BASH_SOURCE[0]}")/ProgramTestLib.sh"

# The logs run to thousands of lines: a failure shows their ends.
fail() {
    local log
    echo "FAIL: $*" >&2
    for log in program.log program.err replay.log replay.err; do
        [[ -s $log ]] && tail -n 5 "$log" | sed "s/^/$log: /" >&2
    done
    exit 1
}

# A folder of the scenario's own in the fresh folder, in which the helpers' program.log is the
# game's; the fresh folder is still the one removed at the end.
enter_scenario_folder() {
    fresh=${fresh:-$work}
    trap 'rm -rf "$fresh"' EXIT
    mkdir "$fresh/$1"
    cd "$fresh/$1"
    work=$PWD
}

# Starts the game in the mode with its run recorded into the file, waits until it runs frames
# and gives its window the focus: sets pid and window.
start_recorded() {
    local game=$1 mode=$2 recording=$3
    ORRIVANE_RECORD=$recording "$game" "$mode" </dev/null >program.log 2>program.err &
    pid=$!
    window=$(wait_for_window "$pid")
    xdotool windowfocus --sync "$window"
    wait_for_frame_past "$pid" 10
    if grep -q '^no texture' program.log; then fail "the game has no texture to draw"; fi
}

# One pass of play: keys tapped and held (two at once), mouse moves, left and right buttons
# held, the wheel turned up twice and down once. Every key and button is let go in the end.
play_a_pass() {
    local window=$1
    xdotool key --delay 30 a Left space
    xdotool mousemove --window "$window" 120 90
    xdotool keydown space
    sleep 0.1
    xdotool keydown a
    sleep 0.1
    xdotool keyup space
    sleep 0.05
    xdotool keyup a
    xdotool mousemove --window "$window" 300 200
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1 mousedown 3
    sleep 0.1
    xdotool mouseup 3
    xdotool click --delay 50 4 click 4 click 5
    xdotool keydown Left
    sleep 0.1
    xdotool keyup Left
    xdotool mousemove --window "$window" 500 400
    sleep 0.1
}

# Passes until the file "stop" appears, the file "played" made after the first. Run in the
# background: a pass under way when the game is killed goes on to nothing.
play_until_stopped() {
    set +e
    play_a_pass "$1"
    : >played
    while [[ ! -e stop ]]; do
        play_a_pass "$1" 2>/dev/null
    done
    xdotool keyup space a Left mouseup 1 mouseup 3 2>/dev/null || true
}

# The frame lines of a log.
frames() { grep '^frame ' "$1" || true; }

# The play of a pass shows in the lines: each key and button held (Space, A, Left, the left
# and right buttons are the bits 1, 2, 4, 8, 16 of "held"), the mouse at three places or more
# and the wheel at three positions or more.
expect_the_play_in() {
    local log=$1 held=0 value
    while read -r value; do
        held=$((held | 16#$value))
    done < <(frames "$log" | awk '{print $11}' | sort -u)
    ((held == 31)) || fail "the keys and buttons held in $log add up to $held, not 31"
    (($(frames "$log" | awk '{print $8, $9}' | sort -u | wc -l) >= 3)) ||
        fail "the mouse stood at fewer than three places in $log"
    (($(frames "$log" | awk '{print $13}' | sort -u | wc -l) >= 3)) ||
        fail "the wheel stood at fewer than three positions in $log"
}

# Replays the recording in the mode, the game closing at the end; expects the exit status.
replay() {
    local game=$1 mode=$2 recording=$3 expected=$4 status=0
    ORRIVANE_REPLAY=$recording ORRIVANE_REPLAY_END=close timeout 120 "$game" "$mode" \
        </dev/null >replay.log 2>replay.err || status=$?
    ((status != 124)) || fail "the replay did not end within 120 s"
    ((status == expected)) || fail "the replay exited with status $status, expected $expected"
}

# The one line the replay's stderr has from the framework, which must match the pattern.
replay_said() {
    local said
    said=$(grep '^Orrivane: ' replay.err || true)
    [[ $(wc -l <<<"$said") -eq 1 ]] || fail "the replay said, not in one line: $said"
    [[ $said =~ $1 ]] || fail "the replay said: $said"
}

# The replay printed what the recorded run printed up to the recording's end at frame $1:
# frames 0 to $1 - 1, and the lines before them.
expect_replayed_up_to() {
    local frame=$1
    (($(frames replay.log | wc -l) == frame)) ||
        fail "the replay printed $(frames replay.log | wc -l) frames; the recording holds $frame"
    head -n "$(wc -l <replay.log)" program.log | cmp -s - replay.log ||
        fail "the replay's lines differ from the recorded run's: $(diff program.log replay.log | head -n 4)"
}

readonly killed_end='it stops after a whole record, with no end record \(the run was killed, or is still being recorded\)'

# Played with every kind of input and killed with SIGKILL at a random moment after a whole
# pass: the replay prints the recorded run's lines up to its last recorded frame, and says the
# recording ends there, after the last whole record. The killed run has printed the frame's
# line before the frame's record is written: the recording holds its frames, or all but the
# last.
scenario_killed() {
    local game=$1 player delay frame played
    enter_scenario_folder killed
    start_recorded "$game" framework run.orv
    play_until_stopped "$window" &
    player=$!
    for _ in $(seq 1 600); do
        [[ -e played ]] && break
        kill -0 "$pid" 2>/dev/null || fail "the game ended while it was played"
        sleep 0.05
    done
    [[ -e played ]] || fail "a pass of play took over 30 s"
    delay=$((100 + RANDOM % 900))
    sleep "$(printf '0.%03d' "$delay")"
    kill -KILL "$pid"
    expect_exit "$pid" 137
    : >stop
    wait "$player" || true
    played=$(frames program.log | wc -l)

    replay "$game" framework run.orv 0
    replay_said "^Orrivane: the replay of run\.orv is over: the recording ends at frame ([0-9]+): $killed_end; the game closes$"
    frame=${BASH_REMATCH[1]}
    ((played == frame || played == frame + 1)) ||
        fail "the killed run printed $played frames, the recording holds $frame"
    expect_replayed_up_to "$frame"
    expect_the_play_in replay.log
    echo "killed $delay ms after a pass with frame $((played - 1)) printed: the replay printed the $frame frames recorded as the run did"
}

# Played and ended with F4: the replay prints every line of the run and says it ended
# normally, with no divergence (the game draws its numbers from MathQRV).
scenario_ended() {
    local game=$1 frame
    enter_scenario_folder ended
    start_recorded "$game" framework run.orv
    play_a_pass "$window"
    wait_for_frame_past "$pid" "$(($(last_frame) + 60))"
    xdotool key F4
    expect_exit "$pid" 0

    replay "$game" framework run.orv 0
    replay_said '^Orrivane: the replay of run\.orv is over: the recording ends at frame ([0-9]+): the run ended normally; the game closes$'
    frame=${BASH_REMATCH[1]}
    cmp -s program.log replay.log ||
        fail "the replay's lines differ from the run's: $(diff program.log replay.log | head -n 4)"
    expect_replayed_up_to "$frame"
    expect_the_play_in replay.log
    echo "ended with F4 after $frame frames: the replay printed them all as the run did"
}

# Space makes the game store through a null pointer in Update: it dies by SIGSEGV as a game
# without the framework would, stderr names the recording and the frame, the game's own line
# names the same frame, and the replay dies there too, having printed the same lines. Replayed
# by the game without that fault, the recording ends in that frame, by the signal.
scenario_crash() {
    local game=$1 frame
    enter_scenario_folder crash
    # Under AddressSanitizer the fault takes the default action, as in a build without it.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0"
    start_recorded "$game" crash bug.orv
    xdotool key space
    expect_exit "$pid" 139
    [[ $(tail -n 1 program.log) =~ ^crashing\ in\ frame\ ([0-9]+)$ ]] ||
        fail "the game's last line is not its crash: $(tail -n 1 program.log)"
    frame=${BASH_REMATCH[1]}
    (($(frames program.log | wc -l) == frame)) || fail "the game crashed in frame $frame after $(frames program.log | wc -l) frames"
    grep -qxF "Orrivane: the game ended with signal 11 (Segmentation fault) in frame $frame; its run is recorded in bug.orv: run it again with ORRIVANE_REPLAY=bug.orv" program.err ||
        fail "stderr does not name the recording and frame $frame: $(cat program.err)"

    replay "$game" crash bug.orv 139
    cmp -s program.log replay.log ||
        fail "the replay's lines differ from the run's: $(diff program.log replay.log | head -n 4)"

    # The game without its fault goes through that frame: the recording ends there, in it.
    replay "$game" framework bug.orv 0
    replay_said "^Orrivane: the replay of bug\.orv is over: the recording ends at frame $frame: ended by signal 11; the game closes$"
    head -n "$frame" program.log | cmp -s - <(head -n "$frame" replay.log) ||
        fail "the replay without the fault printed other lines than the run before frame $frame"
    echo "the game and its replay crashed in frame $frame; without the fault the replay ends there"
}

# The game draws its numbers with rand(), seeded by the time: the replay stops at the first
# check that differs, a frame whose number plus one is a multiple of 30, and closes at once.
scenario_diverged() {
    local game=$1 frame recorded
    enter_scenario_folder diverged
    start_recorded "$game" rand run.orv
    wait_for_frame_past "$pid" 100
    xdotool key F4
    expect_exit "$pid" 0
    recorded=$(frames program.log | wc -l)

    replay "$game" rand run.orv 0
    replay_said '^Orrivane: the replay diverged at frame ([0-9]+): the (frame|framework.s state|frame and the framework.s state) differs? \(the game reads something the recording does not hold: rand\(\), a file, another clock\); the game closes$'
    frame=${BASH_REMATCH[1]}
    (((frame + 1) % 30 == 0 && frame < recorded)) ||
        fail "diverged at frame $frame of $recorded: not a frame with checks"
    (($(frames replay.log | wc -l) == frame + 1)) ||
        fail "the replay went on for $(frames replay.log | wc -l) frames after diverging at frame $frame"
    echo "the replay of a game using rand() diverged at frame $frame of $recorded"
}

# The reporting game (tests/program/ReportingGame.cpp) reports an error in every 20th frame.
# Recorded, each error in each report has one more row naming the recording (its name as
# text of the page) and the frame, counted from 0; the replay, a run not recorded, writes every
# report as the recorded run did without those rows, byte for byte; a live run unrecorded has
# none either.
scenario_report() {
    local game=$1 recording='run <1> & co.orv' named='run &lt;1&gt; &amp; co.orv' name expected
    enter_scenario_folder recorded
    ORRIVANE_RECORD=$recording "$game" </dev/null >program.log 2>program.err &
    pid=$!
    xdotool windowfocus --sync "$(wait_for_window "$pid")"
    wait_for_frame_past "$pid" 60
    xdotool key F4
    expect_exit "$pid" 0
    # Each entry "frame K" is followed by a blank line and the row, then a blank line; the
    # rest is copied into without-rows.txt.
    awk -v named="$named" '
        /^ +<tr class="error"><td>frame [0-9]+<\/td><\/tr>$/ {
            frame = $0
            sub(/^ +<tr class="error"><td>frame /, "", frame)
            frame += 0
            row = "                        <tr class=\"error\"><td>This run is recorded in " named \
                "; the error came in frame " frame - 1 ": run it again with ORRIVANE_REPLAY=" \
                named "</td></tr>"
            rowAt = NR + 2; entries++
        }
        NR == rowAt {
            if ($0 != row) { print "after the error of frame " frame ": " $0; exit 1 }
            rows++; blankAt = NR + 1; next
        }
        NR == blankAt && $0 == "" { next }
        /This run is recorded/ { print "a row after no error: " $0; exit 1 }
        { print > "without-rows.txt" }
        END { if (entries < 3 || rows != entries) { print entries " errors, " rows " rows"; exit 1 } }
    ' QRV-ErrorReport.html >rows.txt || fail "QRV-ErrorReport.html: $(cat rows.txt)"

    enter_scenario_folder replayed
    replay "$game" "" "../recorded/$recording" 0
    for expected in ../recorded/*.html; do
        name=$(basename "$expected")
        [[ $name == QRV-ErrorReport.html ]] && expected=../recorded/without-rows.txt
        cmp -s "$expected" "$name" || fail "the replay's $name differs from the recorded run's without its rows"
    done
    [[ $(ls ./*.html) == $(cd ../recorded && ls ./*.html) ]] ||
        fail "the replay wrote other reports than the recorded run: $(ls)"

    enter_scenario_folder live
    start_and_focus "$game"
    wait_for_frame_past "$pid" 60
    xdotool key F4
    expect_exit "$pid" 0
    grep -q '<td>frame 60</td>' QRV-ErrorReport.html || fail "the live run reported no errors"
    if grep -l 'This run is recorded' ./*.html; then fail "a report of a run not recorded names a recording"; fi
    echo "$(grep -c 'the error came in frame' ../recorded/QRV-ErrorReport.html) errors of a recorded run named its recording; unrecorded runs' reports have no such row"
}
