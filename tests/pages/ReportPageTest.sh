#!/usr/bin/env bash
# Renders a report page with the project's style sheet and banner in headless Chromium and
# checks from the screenshot that the page is styled and its error rows stand out.
# Usage: ReportPageTest.sh REPORT_PAGE_TOOL ASSETS_DIR
set -euo pipefail
tool=$1 assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir bin
# The report asks the desktop to open itself; here nothing is opened.
printf '#!/bin/sh\nexit 0\n' > bin/xdg-open && chmod +x bin/xdg-open
PATH="$work/bin:$PATH" "$tool"
cp "$assets/QRV Style.css" "$assets/QRV Banner.JPG" .

sandbox=()
[[ $(id -u) -eq 0 ]] && sandbox=(--no-sandbox)
chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
    --hide-scrollbars --window-size=900,600 --screenshot="$work/page.png" "file://$work/Demo.html" \
    </dev/null >/dev/null 2>&1
[[ -s page.png ]] || { echo "FAIL: no screenshot"; exit 1; }

# Pixels of a colour, within a small distance, in the screenshot.
count() { convert page.png -fuzz 4% -fill white +opaque "$1" -fill black -opaque "$1" -negate \
    -format '%[fx:int(mean*w*h+0.5)]' info:; }
background=$(count '#f4f4f0')
errorRows=$(count '#fbe3e1')
errorEdge=$(count '#c0392b')
banner=$(count '#e0a040')
echo "page background $background px, error rows $errorRows px, their edge $errorEdge px, banner $banner px"
[[ $background -gt 100000 ]] || { echo "FAIL: the page has not taken its style"; exit 1; }
[[ $errorRows -gt 10000 ]] || { echo "FAIL: the error rows do not stand out"; exit 1; }
[[ $errorEdge -gt 300 ]] || { echo "FAIL: the error rows have no edge"; exit 1; }
[[ $banner -gt 1000 ]] || { echo "FAIL: the banner is not shown"; exit 1; }
