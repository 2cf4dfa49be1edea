#!/usr/bin/env bash
# A new game starts in level 1: the headless run leaves the level flag PVID_1 = 1 and one stored
# record per building row of the level's placement table, each one a readable BuildingSerialData
# with its row's position, full hit points and nothing broken yet.
set -euo pipefail
game="$1"; tool="$2"; resources="$3"; table="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --frames 60 --resources "$resources" --data-dir "$work"
flag="$("$tool" prefs get PVID_1 --data-dir "$work")"
[[ "$flag" == "1" ]] || { echo "PVID_1 is '$flag', not 1" >&2; exit 1; }
"$tool" prefs dump --data-dir "$work" > "$work/dump.json"
python3 - "$work/dump.json" "$table" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
rows = json.load(open(sys.argv[2]))
problems = []
for index, row in enumerate(rows):
    key = "PVID_1_%d" % index
    if row["buildID"] < 0:
        if key in dump: problems.append(key + " is a function point but has a record")
        continue
    record = dump.get(key)
    if not isinstance(record, dict) or record.get("$class") != "BuildingSerialData":
        problems.append(key + " is missing or not a BuildingSerialData")
        continue
    if (record["sceneID"], record["index"], record["buildingEnum"]) != (1, index, row["buildID"]):
        problems.append(key + " names another row")
    if abs(record["pos"]["x"] - row["x"]) > 1e-4 or abs(record["pos"]["z"] - row["z"]) > 1e-4:
        problems.append(key + " is not at its row's place")
    if record["eliminatedCount"] != 0 or not 1 <= record["prefabIdx"] <= 5:
        problems.append(key + " is not a new building")
extra = [k for k in dump if k.startswith("PVID_1_") and int(k[7:]) >= len(rows)]
problems += [k + " has no row" for k in extra]
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
print("%d building records" % sum(1 for r in rows if r["buildID"] >= 0))
PY
