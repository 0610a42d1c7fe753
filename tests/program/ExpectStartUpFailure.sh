#!/usr/bin/env bash
# Runs a program whose start-up must fail: exit status 1, the message as the one entry of
# WindowManager-Report.html, no footer in any report, nothing opened; and each of the given
# reasons on a line of stderr.
# Usage: ExpectStartUpFailure.sh "PROGRAM [ARGUMENT...]" MESSAGE [REASON...]
source "$(dirname "$0")/ProgramTestLib.sh"
read -r -a program <<<"$1"
message=$2
enter_fresh_folder

"${program[@]}" </dev/null >"$work/program.log" 2>&1 &
expect_exit $! 1
expect_reports_of_a_failure "$message"
for reason in "${@:3}"; do
    grep -qF -- "$reason" "$work/program.log" || fail "stderr does not say: $reason"
done
echo "start-up failed as expected: $message"
