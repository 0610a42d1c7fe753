#!/usr/bin/env bash
# Runs the program with a symbolic link, a dangling link and a hard link standing in three
# reports' places: the files they lead to stay as they were, nothing new appears outside the
# folder, and the reports are the program's own complete files.
# Usage: ReportLinksTest.sh PROGRAM
source "$(dirname "$0")/ProgramTestLib.sh"
program=$1
enter_fresh_folder
elsewhere=$(mktemp -d)
trap 'rm -rf "$work" "$elsewhere"' EXIT
echo "another program's notes" >"$elsewhere/notes.txt"
echo "a file with two names" >"$elsewhere/hard.txt"
ln -s "$elsewhere/notes.txt" SpriteManager-Report.html
ln -s "$elsewhere/new-file.html" Render2D-Report.html
ln "$elsewhere/hard.txt" SoundManager-Report.html

start_and_focus "$program"
sleep 0.3
xdotool key --delay 20 F4
expect_exit "$pid" 0

[[ $(cat "$elsewhere/notes.txt") == "another program's notes" ]] || fail "the symbolic link's target was written"
[[ $(cat "$elsewhere/hard.txt") == "a file with two names" ]] || fail "the hard-linked file was written"
outside=$(find "$elsewhere" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
[[ $outside == "hard.txt notes.txt " ]] || fail "new files outside the folder: $outside"
for report in SpriteManager-Report Render2D-Report SoundManager-Report; do
    [[ -f $report.html && ! -L $report.html ]] || fail "$report.html is not a regular file"
    [[ $(stat -c %h $report.html) -eq 1 ]] || fail "$report.html still shares its file"
done
expect_reports_of_a_normal_quit
echo "three linked report names: the linked files untouched, the reports complete"
