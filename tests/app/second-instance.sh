#!/usr/bin/env bash
# A second game on a saved game that one game already runs on says so and stops, leaving the
# first one's store alone; once the first has quit, a new game starts on it again.
set -euo pipefail
game="$1"; resources="$2"
work="$(mktemp -d)"
first=""
cleanup() {
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
"$game" --headless --frames 100000000 --resources "$resources" --data-dir "$work" &
first=$!
# The first game holds the lock once its store is open.
for _ in $(seq 1 200); do
  if [ -e "$work/default.prefs.db.lock" ] && ! flock -n "$work/default.prefs.db.lock" true; then break; fi
  sleep 0.05
done
if flock -n "$work/default.prefs.db.lock" true; then echo "the first game never locked its store" >&2; exit 1; fi
set +e
"$game" --headless --frames 10 --resources "$resources" --data-dir "$work" 2> "$work/second.err"
status=$?
set -e
[ "$status" -eq 1 ] || { echo "the second game exited with $status, not 1" >&2; exit 1; }
grep -q "another Blastfield is running" "$work/second.err" || { cat "$work/second.err" >&2; exit 1; }
kill -TERM "$first"
wait "$first" || true
first=""
"$game" --headless --frames 10 --resources "$resources" --data-dir "$work"
echo "second game refused"
