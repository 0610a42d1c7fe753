#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the replay state game
# (tests/program/ReplayStateGame.cpp) against it as a game outside the tree, with the
# framework and its entry only, no test kit; then records its runs with ORRIVANE_RECORD and
# replays them, as RecordReplayLib.sh's scenarios do: killed with SIGKILL at a random moment,
# and ended by F4.
# Usage: RecordReplayPackageTest.sh BUILD_DIR REPLAY_STATE_GAME_SOURCE TEXTURE
source "$(dirname "$0")/../program/RecordReplayLib.sh"
build=$(realpath "$1") source=$(realpath "$2") texture=$(realpath "$3")
enter_fresh_folder

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir game
cp "$source" game/main.cpp
cat >game/CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(ReplayStateGame CXX)
find_package(Orrivane REQUIRED)
add_executable(replay-state-game main.cpp)
target_link_libraries(replay-state-game PRIVATE Orrivane::orrivane Orrivane::entry)
CMAKE
cmake -S game -B game/build -DCMAKE_PREFIX_PATH="$work/prefix" >build.log 2>&1 ||
    fail "configuring failed: $(cat build.log)"
cmake --build game/build >build.log 2>&1 || fail "the build failed: $(cat build.log)"
game=$work/game/build/replay-state-game
if nm -C "$game" | grep -q 'RecordSessionTo'; then fail "the game holds the test kit"; fi
export ORRIVANE_TEST_TEXTURE=$texture

scenario_killed "$game"
scenario_ended "$game"
