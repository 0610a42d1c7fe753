# Writes each code block of the README that follows a "<!-- file: NAME -->" line into
# folder/NAME: the files of the README's test of an outside game.
# Usage: awk -v folder=DIR -f ReadmeFiles.awk README.md
/^<!-- file: [^ ]+ -->$/ { name = $3; next }
name != "" && !on && /^```/ { on = 1; next }
on && $0 == "```" { on = 0; name = ""; next }
on { print > (folder "/" name) }
