#!/usr/bin/env bash
# Plays the example game for real with keys from xdotool, recording the session, then
# replays it headless twice: both replays draw the same last frame and end where the
# played game ended. A recording cut inside its header is refused by the replay; one cut
# later replays the frames it holds whole. With
# --restart-tick-schedule the game restarts the loop's tick schedule at the end of Initialize,
# after it has marked where recording begins.
# Usage: RecordAndReplay.sh PLAY_PROGRAM REPLAY_PROGRAM [--restart-tick-schedule]
source "$(dirname "$0")/../../tests/program/ProgramTestLib.sh"
play=$1
replay=$2
game=("${@:3}")
enter_fresh_folder

"$play" "${game[@]}" session.orvrec </dev/null >"$work/program.log" 2>&1 &
pid=$!
window=$(wait_for_window "$pid")
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool keydown --delay 2 Right
sleep 0.7
xdotool keyup --delay 2 Right
xdotool key --delay 20 Down Down Down
xdotool keydown --delay 2 Down
sleep 0.3
xdotool keyup --delay 2 Down
sleep 0.2
xdotool key --delay 20 F4
expect_exit "$pid" 0
played=$(grep '^player at' "$work/program.log") || fail "the played game printed no end state"
[[ -s session.orvrec ]] || fail "no session was recorded"
[[ $played =~ ^player\ at\ ([0-9]+)\ ([0-9]+) ]] || fail "unexpected end state: $played"
(( BASH_REMATCH[1] > 100 && BASH_REMATCH[2] > 80 )) || fail "the keys did not move the player: $played"

for run in 1 2; do
    env -u DISPLAY "$replay" "${game[@]}" session.orvrec "last-$run.png" >"replay-$run.log" 2>&1 ||
        fail "replay $run failed: $(cat "replay-$run.log")"
    replayed=$(grep '^player at' "replay-$run.log") || fail "replay $run printed no end state"
    [[ $replayed == "$played" ]] || fail "replay $run ended with '$replayed', the game with '$played'"
done
cmp -s last-1.png last-2.png || fail "the two replays drew different last frames"
[[ $(compare -metric AE last-1.png last-2.png null: 2>&1) == 0 ]] || fail "the frames' pixels differ"

head -c 40 session.orvrec >cut.orvrec
status=0
env -u DISPLAY "$replay" "${game[@]}" cut.orvrec cut.png >cut.log 2>&1 || status=$?
if [[ $status -ne 1 ]] || ! grep -q 'refused: .*header is cut short' cut.log; then
    fail "a recording cut inside its header was not refused: $(cat cut.log)"
fi
[[ ! -e cut.png ]] || fail "a refused recording was replayed"

# Cut inside a later record, as a killed run may leave it: the intact frames replay.
full=$(grep -o 'replayed [0-9]* frames' replay-1.log | grep -o '[0-9]*')
head -c $(( $(stat -c %s session.orvrec) * 2 / 3 )) session.orvrec >prefix.orvrec
env -u DISPLAY "$replay" "${game[@]}" prefix.orvrec prefix.png >prefix.log 2>&1 ||
    fail "a recording's intact prefix was not replayed: $(cat prefix.log)"
part=$(grep -o 'replayed [0-9]* frames' prefix.log | grep -o '[0-9]*') || fail "$(cat prefix.log)"
(( part > 0 && part < full )) || fail "the prefix replayed $part frames of $full"
if grep -q 'replay diverged' replay-1.log; then fail "the replay diverged: $(cat replay-1.log)"; fi
grep -q 'the recording ends at frame [0-9]*: the run ended normally' replay-1.log ||
    fail "the replay did not say where the recording ends: $(cat replay-1.log)"
echo "played and replayed twice: $played"
