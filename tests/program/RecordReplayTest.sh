#!/usr/bin/env bash
# A run of the replay state game recorded and replayed in one of the scenarios of
# RecordReplayLib.sh: killed, ended, crash or diverged.
# Usage: RecordReplayTest.sh SCENARIO REPLAY_STATE_GAME
source "$(dirname "$0")/RecordReplayLib.sh"
scenario=$1 game=$2
enter_fresh_folder
"scenario_$scenario" "$game"
