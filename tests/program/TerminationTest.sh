#!/usr/bin/env bash
# Termination requests as users and service managers send them.
#   early PROGRAM SIGNALLER FIRST_MS: SIGTERM at 30 moments 5 ms apart from FIRST_MS after
#     the program's first code has taken the signal; every run ends the normal way, exit 0,
#     every report it made finished. Before the dynamic loader (and a sanitizer's runtime)
#     hand over to the program nothing of it can run, and on a busy machine that takes from
#     a few to fifty milliseconds: the signaller waits for the program's handler.
#   twice PROGRAM SIGNALLER: two requests 0 to 40 ms apart, the second during the shut-down
#     the first began; the same.
#   signals GAME SIGNALLER: a hang-up (the game's terminal was closed), an interrupt and a
#     termination request, each from 0 to 2,000 ms after the handlers were in place; every run
#     ends the normal way, exit 0, Destroy ran, every report finished.
#   nohup GAME: a game started with hang-ups ignored goes on after one, and still ends the
#     normal way on SIGTERM.
#   stuck STUCK_GAME: a game that never returns from Update; a second request within 3 s
#     changes nothing, one after 3 s ends it at once and says so.
source "$(dirname "$0")/ProgramTestLib.sh"
mode=$1 program=$2 signaller=${3:-} firstMs=${4:-5} expectDestroy=0
enter_fresh_folder

# Every report a run wrote ends with its footer; the application's own is never finished.
expect_finished_reports() {
    local report
    for report in *.html; do
        [[ $report == QRV-ErrorReport.html ]] && continue
        [[ $(tail -c 7 "$report") == "</html>" ]] || fail "$1: $report has no footer"
    done
}

# Exit status 0 and finished reports after requests at these times after exec.
run_once() {
    local label=$1 status=0
    shift
    rm -f ./*.html
    "$signaller" "$@" -- "$program" </dev/null >"$work/program.log" 2>&1 || status=$?
    [[ $status -eq 0 ]] || fail "$label: exit status $status, expected 0"
    ((expectDestroy == 0)) || grep -q '^Destroy ran' "$work/program.log" || fail "$label: Destroy did not run"
    expect_finished_reports "$label"
}

case $mode in
early)
    for step in $(seq 0 29); do
        at=$((firstMs + step * 5))
        run_once "request $at ms after the handler was in place" --once-caught "$at"
    done
    echo "30 requests from $firstMs ms after the program took the signal: each run exit 0 with its reports finished"
    ;;
twice)
    # The first once the game runs, the second 0 to 40 ms later.
    for gap in 0 5 10 15 20 25 30 35 40; do
        run_once "second request $gap ms after the first" 400 "$gap"
    done
    echo "two requests 0 to 40 ms apart: each run exit 0 with its reports finished"
    ;;
signals)
    expectDestroy=1
    for signal in HUP INT TERM; do
        for at in 0 100 500 1000 2000; do
            run_once "SIG$signal $at ms after the handler was in place" --signal "$signal" --once-caught "$at"
        done
    done
    echo "SIGHUP, SIGINT and SIGTERM from 0 to 2,000 ms: each run exit 0, Destroy ran, its reports finished"
    ;;
nohup)
    (
        trap '' HUP
        exec "$program"
    ) </dev/null >"$work/program.log" 2>&1 &
    pid=$!
    trap 'kill -9 "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
    wait_for_frame_past "$pid" 0
    kill -HUP "$pid"
    wait_for_frame_past "$pid" $(($(last_frame) + 100))
    kill -TERM "$pid"
    expect_exit "$pid" 0
    grep -q '^Destroy ran' "$work/program.log" || fail "Destroy did not run"
    expect_finished_reports "SIGTERM after an ignored SIGHUP"
    echo "a game started under nohup goes on after SIGHUP and ends the normal way on SIGTERM"
    ;;
stuck)
    "$program" </dev/null >"$work/program.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
        grep -q 'stuck in Update' "$work/program.log" && break
        sleep 0.05
    done
    grep -q 'stuck in Update' "$work/program.log" || fail "the game never reached Update"
    kill -TERM "$pid"
    sleep 1
    kill -TERM "$pid"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "a second request within 3 s ended the game"
    sleep 2
    kill -TERM "$pid"
    status=0
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; fail "a request 3.5 s after the first did not end the game"; }
    wait "$pid" || status=$?
    [[ $status -eq 143 ]] || fail "exit status $status, expected 143 (ended by SIGTERM)"
    grep -q 'did not end within 3 s' "$work/program.log" || fail "nothing on stderr says why it ended"
    echo "a stuck game ends on a request 3 s after the first"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
