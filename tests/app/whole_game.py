#!/usr/bin/env python3
"""Whole-game checks: the real game binary, headless, played by its built-in player.

    whole_game.py GAME TOOL RESOURCES CHECK

CHECK is one of
  tutorial   a new game finishes the tutorial within 3 minutes of game time
  restart    quitting and starting again keeps gold, minerals, bomb level, tutorial step and
             every destroyed building
  kill       a kill -9 at a random moment of play leaves a store that opens, every record of it
             readable, nothing kept aside as damaged, and the game plays on from it
Each check plays in a fresh folder of its own and removes it afterwards.
"""

import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

FPS = 30


def run_game(game, resources, data_dir, frames, report, autoplay=True, extra=()):
    args = [game, "--headless", "--frames", str(frames), "--resources", resources,
            "--data-dir", data_dir, "--report", report]
    if autoplay:
        args.append("--autoplay")
    args.extend(extra)
    done = subprocess.run(args, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        fail(f"the game exited {done.returncode}: {done.stderr.strip()}")
    with open(report, encoding="utf-8") as f:
        return json.load(f)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def summary(report):
    keep = {k: report[k] for k in ("guideStep", "gold", "atkLv", "atk", "minerals", "totalMineralNum")}
    keep["destroyed"] = {k: v["destroyed"] for k, v in report["levels"].items()}
    return keep


def check_tutorial(game, tool, resources, work):
    report = run_game(game, resources, os.path.join(work, "data"), 3 * 60 * FPS, os.path.join(work, "r.json"))
    if report["guideStep"] != 6:
        fail(f"after 3 minutes of game time the tutorial is at step {report['guideStep']}, not 6: {report}")
    if report["counters"]["bombsPlaced"] < 1:
        fail(f"the character placed no bomb while playing the tutorial: {report}")
    print(f"tutorial finished; {report['counters']}")


def check_restart(game, tool, resources, work):
    data = os.path.join(work, "data")
    # Long enough for the tutorial, a sale, bombs and broken buildings.
    first = run_game(game, resources, data, 4 * 60 * FPS, os.path.join(work, "a.json"))
    if first["guideStep"] != 6 or not any(v["destroyed"] for v in first["levels"].values()):
        fail(f"the first session reached too little to compare: {first}")
    # Start again and only look: one frame, nobody playing.
    second = run_game(game, resources, data, 1, os.path.join(work, "b.json"), autoplay=False)
    a, b = summary(first), summary(second)
    if a != b:
        fail(f"restart changed the progress:\n before {a}\n after  {b}")
    print(f"progress kept across a restart: {a}")


def stored_records(tool, data):
    listing = subprocess.run([tool, "prefs", "list", "--data-dir", data], capture_output=True, text=True)
    if listing.returncode != 0:
        fail(f"prefs list cannot open the store: {listing.stderr.strip()}")
    # key, type, description ("record CounterInfo" for a stored record)
    return [line.split("\t") for line in listing.stdout.splitlines() if line.strip()]


def check_kill(game, tool, resources, work):
    data = os.path.join(work, "data")
    rng = random.Random(int(os.environ.get("BF_KILL_SEED", "0")) or None)
    # Real time: the game runs as fast as it can headless, so a moment of wall time is a stretch of play.
    proc = subprocess.Popen([game, "--headless", "--autoplay", "--resources", resources, "--data-dir", data],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(0.5, 3.0))
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    rows = stored_records(tool, data)
    if not rows:
        fail("the killed game left an empty store")
    keys = [row[0] for row in rows]
    damaged = [k for k in keys if k.endswith(".broken") or ".damaged" in k]
    if damaged:
        fail(f"records kept aside as damaged after a kill: {damaged}")
    for row in rows:
        key = row[0]
        if len(row) < 3 or not row[2].startswith("record"):
            continue
        got = subprocess.run([tool, "prefs", "get", key, "--data-dir", data], capture_output=True, text=True)
        if got.returncode != 0:
            fail(f"{key} cannot be read after a kill: {got.stderr.strip()}")
    # The game starts from that store and plays on.
    after = run_game(game, resources, data, 60, os.path.join(work, "after.json"))
    print(f"store intact after kill -9; {len(keys)} keys; the next start is at step {after['guideStep']}")


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 64
    game, tool, resources, check = sys.argv[1:]
    checks = {"tutorial": check_tutorial, "restart": check_restart, "kill": check_kill}
    if check not in checks:
        print(__doc__, file=sys.stderr)
        return 64
    work = tempfile.mkdtemp(prefix="bf-whole-game-")
    try:
        checks[check](game, tool, resources, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
