#!/usr/bin/env bash
# A session played from a script and recorded, then played from that recording and recorded
# again, gives the same recording: replays on the fixed step are exact.
set -euo pipefail
game="$1"; resources="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '0.1 touch 0 down 100 200\n0.2 touch 0 move 150 220\n0.2 touch 0 move 160 230\n0.3 touch 0 up 160 230\n0.35 key Escape down\n0.4 key Escape up\n' > "$work/script.txt"
"$game" --headless --frames 30 --resources "$resources" --data-dir "$work/data1" --input "$work/script.txt" --record "$work/first.txt"
"$game" --headless --frames 30 --resources "$resources" --data-dir "$work/data2" --input "$work/first.txt" --record "$work/second.txt"
diff "$work/first.txt" "$work/second.txt"
[[ $(grep -c touch "$work/first.txt") -eq 4 ]]
echo "replay ok"
