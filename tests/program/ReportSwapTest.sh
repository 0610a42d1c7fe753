#!/usr/bin/env bash
# Swaps reports' files during play: a FIFO nobody reads in place of the report the game writes
# each 20th frame and of one written only at the end, and a deleted report. Frames go on, the
# FIFOs are left as they are, SIGTERM ends the game the normal way, a deleted file is made
# again with what was reported after, and every other report is finished.
# Usage: ReportSwapTest.sh REPORTING_GAME
source "$(dirname "$0")/ProgramTestLib.sh"
game=$1
enter_fresh_folder

start_and_focus "$game"
# A game caught in an open of a FIFO would outlive a failure here.
trap 'kill -9 "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
wait_for_frame_past "$pid" 0
# Renamed into place: a report removed first could be made again before the FIFO is there.
mkfifo fifo-1 fifo-2
mv -f fifo-1 QRV-ErrorReport.html
mv -f fifo-2 SpriteManager-Report.html
rm Render2D-Report.html
wait_for_frame_past "$pid" $(($(last_frame) + 100))
# Gone: the entries from then on make the file again.
removed=$(last_frame)
rm QRV-ErrorReport.html
wait_for_frame_past "$pid" $((removed + 100))
kill -TERM "$pid"
expect_exit "$pid" 0
grep -q '^Destroy ran' "$work/program.log" || fail "Destroy did not run"

[[ -p SpriteManager-Report.html ]] || fail "the FIFO in SpriteManager-Report.html's place was replaced"
[[ -f QRV-ErrorReport.html && ! -L QRV-ErrorReport.html ]] || fail "QRV-ErrorReport.html was not made again"
[[ $(count '<!DOCTYPE' QRV-ErrorReport.html) -eq 0 && $(count '</html>' QRV-ErrorReport.html) -eq 0 ]] ||
    fail "QRV-ErrorReport.html made again should hold entries only"
mapfile -t frames < <(grep -o '<td>frame [0-9]*</td>' QRV-ErrorReport.html | grep -o '[0-9]*')
((${#frames[@]} >= 5 && frames[0] > removed)) ||
    fail "QRV-ErrorReport.html holds frames ${frames[*]:0:3}..., expected entries after frame $removed"
for i in "${!frames[@]}"; do
    ((frames[i] == frames[0] + 20 * i)) || fail "the entry of frame $((frames[0] + 20 * i)) is missing"
done
# The footer only: the report was deleted before anything else was written to it.
cmp -s <(tail -n 21 WindowManager-Report.html) Render2D-Report.html ||
    fail "Render2D-Report.html made again should be the footer alone: $(head -c 200 Render2D-Report.html)"
[[ $(count '<!DOCTYPE' ResourceManager-Report.html) -eq 1 && $(count '</html>' ResourceManager-Report.html) -eq 2 ]] ||
    fail "ResourceManager-Report.html should have one header and two footers"
for report in WindowManager-Report SoundManager-Report; do
    [[ $(count '<!DOCTYPE' $report.html) -eq 1 && $(count '</html>' $report.html) -eq 1 ]] ||
        fail "$report.html should have one header and one footer"
done
[[ ! -e opened.txt ]] || fail "a report was opened: $(cat opened.txt)"
echo "two reports swapped for FIFOs and one deleted during play: frames went on to ${frames[-1]}, exit 0, the deleted ones made again"
