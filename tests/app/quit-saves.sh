#!/usr/bin/env bash
# A headless run leaves the player's records in the store (each is stored when first made and
# again by the save on quit).
set -euo pipefail
game="$1"; tool="$2"; resources="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --frames 120 --resources "$resources" --data-dir "$work"
"$tool" prefs list --data-dir "$work" > "$work/list.txt"
for record in CounterInfo UserInfo SettingInfo TimeInfo; do
  grep -q "^PVID_$record" "$work/list.txt" || { echo "PVID_$record was not saved" >&2; cat "$work/list.txt" >&2; exit 1; }
done
echo "records saved"
