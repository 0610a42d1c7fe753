#!/usr/bin/env bash
# The game loops a tone through OpenAL Soft into a sound server of its own (PulseAudio with a
# null sink), which is stopped during play and started again two seconds later. The sink's
# monitor is recorded before the stop and, by a new recorder, after the start: the tone before,
# silence while the game has no server, and the tone again once the game has opened a device on
# the new one. The game runs on throughout, ends normally, and its sound report tells of the
# loss once. The figures (seconds of sound before, of silence during, of sound after) are printed.
# Usage: DeviceLossTest.sh LOOPING_TONE_GAME SOUND_SECONDS
source "$(dirname "$0")/ProgramTestLib.sh"
game=$1 measure=$2
enter_fresh_folder
chmod 755 "$work"
# The server, its silent player and a recorder end with the test, whatever its outcome.
server="" keeper="" recorder=""
end_helpers() {
    local helper
    for helper in "$recorder" "$keeper" "$server"; do
        [[ -n $helper ]] && kill "$helper" 2>/dev/null && wait "$helper" 2>/dev/null
    done
    return 0
}
trap 'end_helpers; rm -rf "$work"' EXIT

# PulseAudio refuses to run as root: the server runs as nobody, in a folder of that user's.
server_dir="$work/server"
mkdir -p "$server_dir/home" "$server_dir/run"
as_server=()
if [[ $(id -u) -eq 0 ]]; then
    chown -R 65534:65534 "$server_dir"
    as_server=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# The game reaches the server through a socket of its own, which opens once the server is
# ready; the recorders and pactl come in through another. All keep their own files here.
game_server="unix:$server_dir/game"
export PULSE_SERVER="unix:$server_dir/tools"
export HOME="$work/home"
mkdir -p "$HOME"

start_server() {
    "${as_server[@]}" env -i HOME="$server_dir/home" XDG_RUNTIME_DIR="$server_dir/run" PATH="$PATH" \
        DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no \
        --high-priority=no --log-target=stderr \
        -L "module-null-sink sink_name=game rate=44100 channels=2" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$server_dir/tools" \
        </dev/null >>"$work/server.log" 2>&1 &
    server=$!
    for _ in $(seq 1 200); do
        pactl info >/dev/null 2>&1 && break
        kill -0 "$server" 2>/dev/null || fail "the sound server did not start: $(tail -n 3 "$work/server.log")"
        sleep 0.05
    done
    pactl info >/dev/null 2>&1 || fail "the sound server did not answer"
    # An idle null sink runs on a clock of seconds: a silent player keeps it short.
    pacat --playback --raw --latency-msec=10 </dev/zero >/dev/null 2>&1 &
    keeper=$!
}

open_to_the_game() {
    pactl load-module module-native-protocol-unix auth-anonymous=1 "socket=$server_dir/game" >/dev/null ||
        fail "the game's socket did not open"
}

# Records the sink's monitor into the file until stop_recording; returns once samples come,
# which a new server's sink gives only after a second or two.
start_recording() {
    parec -d game.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 \
        </dev/null >"$1" 2>/dev/null &
    recorder=$!
    for _ in $(seq 1 250); do
        [[ -s $1 ]] && return 0
        sleep 0.02
    done
    fail "the recorder got nothing from the sink"
}

stop_recording() {
    kill -INT "$recorder" 2>/dev/null || true
    wait "$recorder" || true
    recorder=""
}

now() { date +%s.%N; }
# Seconds of 16-bit stereo at 44.1 kHz in the file now.
recorded_seconds() { awk -v bytes="$(stat -c %s "$1")" 'BEGIN { printf "%.2f", bytes / 176400 }'; }
within() { awk -v x="$1" -v low="$2" -v high="$3" 'BEGIN { exit !(x != "" && x >= low && x <= high) }'; }

start_server
start_recording before.raw
open_to_the_game
sox -n -r 44100 -c 1 -b 16 tone.wav synth 0.5 sine 440 vol 0.5
PULSE_SERVER="$game_server" ALSOFT_DRIVERS=pulse start_and_focus "$game"
sleep 2
stopped=$(now)
kill -TERM "$server"
wait "$server" || true
kill "$keeper" 2>/dev/null || true
wait "$keeper" || true
server="" keeper=""
stop_recording
sleep 2
start_server
start_recording after.raw
recording_since=$(now)
opened_at=$(recorded_seconds after.raw)
open_to_the_game
sleep 3
stop_recording
kill -0 "$pid" 2>/dev/null || fail "the game ended during the test"
xdotool key --delay 20 F4
expect_exit "$pid" 0

read -r _ before_sound _ _ before_tone <<<"$("$measure" before.raw)"
read -r after_length after_sound after_silence after_gap after_tone <<<"$("$measure" after.raw)"
read -r frames longest <<<"$(sed -n 's/^frames \([0-9]*\), longest \([0-9.]*\) s$/\1 \2/p' "$work/program.log")"
back_after=$(awk -v a="$after_silence" -v b="$opened_at" 'BEGIN { printf "%.2f", a - b }')
# From the stop to the tone's return, as the recording of the new server places it.
gone_for=$(awk -v stop="$stopped" -v since="$recording_since" -v at="$opened_at" -v silent="$after_silence" \
    'BEGIN { printf "%.2f", since - at + silent - stop }')
echo "before: $before_sound s of sound, $before_tone Hz, until the server stopped"
echo "during: $gone_for s without the tone: no server for 2 s and its start, then $after_silence s of silence recorded on the new one, $back_after s of them after the game could reach it"
echo "after: $after_sound s of sound in the last $after_length s recorded, $after_tone Hz, longest gap $after_gap s"
echo "the game ran $frames frames, the longest $longest s apart"

# A sound server under load drops a little now and then: most of each stretch must sound.
back_for=$(awk -v a="$after_length" -v b="$after_silence" 'BEGIN { printf "%.2f", a - b }')
within "$before_sound" 1.6 2.6 || fail "the tone should sound from the game's start until the stop: $before_sound s"
within "$before_tone" 435 445 || fail "the tone before the stop is $before_tone Hz, not 440 Hz"
within "$back_after" 0.0 1.5 || fail "the tone should sound again within a second of the server's return: $back_after s"
within "$after_sound" "$(awk -v b="$back_for" 'BEGIN { print 0.7 * b }')" 3.1 ||
    fail "once back the tone should sound on: $after_sound s in $back_for s"
within "$after_gap" 0.0 0.3 || fail "once back the tone should sound on: longest gap $after_gap s"
within "$after_tone" 435 445 || fail "the tone after the start is $after_tone Hz, not 440 Hz"
within "$longest" 0.0 0.5 || fail "the game stalled: $longest s between two frames"
[[ $(count 'class="error"' SoundManager-Report.html) -eq 1 ]] || fail "SoundManager-Report.html should hold one entry"
grep -q 'The audio device was disconnected' SoundManager-Report.html || fail "the entry should tell of the loss"
for report in WindowManager-Report SpriteManager-Report Render2D-Report; do
    [[ $(count 'class="error"' $report.html) -eq 0 ]] || fail "$report.html has an error entry"
done
