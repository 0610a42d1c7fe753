#!/usr/bin/env bash
# A run of the replay state game recorded and replayed in one of the scenarios of
# RecordReplayLib.sh: killed, ended, crash, diverged or report (of the reporting game).
# Usage: RecordReplayTest.sh SCENARIO GAME
source "$(dirname "$0")/RecordReplayLib.sh"
scenario=$1 game=$2
enter_fresh_folder
"scenario_$scenario" "$game"
