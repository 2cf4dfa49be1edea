#!/usr/bin/env bash
# A scripted session on the real game: the character walks to a house with the stick, bombs it by
# itself until it collapses, its pieces fly to the character and are credited as minerals, and its
# reward gem brings 1000 gold to the wallet. Checked on the run's report.
set -euo pipefail
game="$1"; resources="$2"; session="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --frames 1200 --resources "$resources" --data-dir "$work/data" --input "$session" \
    --report "$work/report.json"
report="$work/report.json"
count() { grep -oE "\"$1\": \"?[0-9]+" "$report" | head -1 | grep -oE '[0-9]+$'; }
fail() { echo "bomb session: $1"; cat "$report"; exit 1; }
[[ $(count bombsPlaced) -ge 6 ]] || fail "fewer than six bombs placed"
[[ $(count destroyed) -eq 1 ]] || fail "the house did not collapse"
pieces=$(count fragmentsCollected)
[[ $pieces -gt 0 ]] || fail "no piece reached the character"
# Every piece that arrived was credited as one unit of the house's mineral (kind 0).
[[ $(count totalMineralNum) -eq $pieces && $(grep -oE '"0": [0-9]+' "$report" | head -1 | grep -oE '[0-9]+$') -eq $pieces ]] ||
    fail "pieces arrived but were not all credited"
[[ $(count gemsCollected) -eq 1 ]] || fail "the reward gem was not collected"
[[ $(count gold) -eq 1000 ]] || fail "the wallet does not hold the gem's 1000 gold"
echo "bomb session ok: $(count bombsPlaced) bombs, $pieces pieces, 1000 gold"
