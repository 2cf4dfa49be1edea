#!/usr/bin/env python3
"""Whole-game checks: the real game binary, headless, played by its built-in player.

    whole_game.py GAME TOOL RESOURCES CHECK [KILLS]

CHECK is one of
  tutorial   a new game finishes the tutorial within 3 minutes of game time, and the character's
             bombs set each other off at least once on the way (the first buildings stand in pairs)
  restart    quitting and starting again keeps gold, minerals, bomb level, tutorial step and
             every destroyed building
  kill       a kill -9 at a random moment of play leaves a store that opens, every record of it
             readable, nothing kept aside as damaged, what the player holds at most the autosave
             window behind, and the game starts on it; KILLS times in a row on one store (default
             1; scripts/kill-play runs 50); BF_KILL_SEED=N repeats a run's moments,
             BF_KILL_LONGEST=S lets a run last up to S seconds (default 3)
Each check plays in a fresh folder of its own and removes it afterwards.
"""

import json
import os
import random
import re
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
    if report["counters"]["chainReactions"] < 1:
        fail(f"no bomb set another off in 3 minutes of play: {report}")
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


# The records the game keeps, by key: the player's seven and one per building row.
PLAYER_RECORDS = {f"PVID_{name}": name for name in (
    "SettingInfo", "TimeInfo", "CounterInfo", "UserInfo", "DeviceInfo", "VersionInfo", "AccountInfo")}
BUILDING_KEY = re.compile(r"^PVID_[0-9]+_[0-9]+$")
# Saves of what changed come at most this long apart in game time (PlayerData's gate) ...
AUTOSAVE_WINDOW = 3.0
# ... and the store commits a change within a quarter of a second of wall time (Prefs), which a
# headless run, faster than real time, fills with more play than a phone would.
COMMIT_DELAY = 0.25
# Slack for a loaded machine (CI may have two busy cores): the writer thread may be scheduled late.
WALL_SLACK = 0.5
PROGRESS = ("gold", "minerals", "totalMineralNum", "atkLv", "guideStep")


def check_store(tool, data, when):
    """Every record decodes as its class, none is kept aside and no store file was moved aside."""
    dumped = subprocess.run([tool, "prefs", "dump", "--data-dir", data], capture_output=True, text=True)
    if dumped.returncode != 0:
        fail(f"{when}: prefs dump cannot open the store: {dumped.stderr.strip()}")
    values = json.loads(dumped.stdout)
    aside = [k for k in values if k.endswith(".broken")]
    if aside:
        fail(f"{when}: records kept aside as damaged: {aside}")
    moved = [f for f in os.listdir(data) if ".broken-" in f]
    if moved:
        fail(f"{when}: the store file was moved aside: {moved}")
    for key, value in values.items():
        expected = PLAYER_RECORDS.get(key) or ("BuildingSerialData" if BUILDING_KEY.match(key) else None)
        if expected is None:
            continue
        if not isinstance(value, dict) or value.get("$class") != expected:
            fail(f"{when}: {key} does not read as a {expected}: {str(value)[:200]}")
    return values


def read_trace(path):
    lines = []
    try:
        with open(path, encoding="utf-8") as f:
            for text in f:
                try:
                    lines.append(json.loads(text))
                except json.JSONDecodeError:
                    break  # the kill cut the last line short
    except FileNotFoundError:
        pass
    return lines


def progress_of(entry):
    return {k: entry[k] for k in PROGRESS}


def lost_play(trace, stored, killed_at):
    """How much play the store is behind: the game and wall time from the last moment at which
    `stored` was what the player held to the end of the trace; None when it never was."""
    end = None
    for i, entry in enumerate(trace):
        if progress_of(entry) != stored:
            continue
        # It stays what the player holds until a later line differs (or the run ends).
        later = next((e for e in trace[i + 1:] if progress_of(e) != stored), None)
        end = (later["gameTime"], later["wall"]) if later else (trace[-1]["gameTime"], killed_at)
    if end is None:
        return None
    return trace[-1]["gameTime"] - end[0], killed_at - end[1]


def game_time_at(trace, wall):
    """The game time the trace had reached at a moment of wall time."""
    reached = trace[0]["gameTime"]
    for entry in trace:
        if entry["wall"] <= wall:
            reached = entry["gameTime"]
    return reached


def check_kill(game, tool, resources, work, kills=1, longest=3.0):
    """Kills the built-in player's game `kills` times at random moments, each run on the store the
    last one left, and checks the store after each kill (see check_store); that the game starts on
    it; and that what the player holds is at most the autosave window (plus the commit delay)
    behind what the run had reached. Each run lasts between 0.5 and `longest` s of wall time."""
    data = os.path.join(work, "data")
    seed = int(os.environ.get("BF_KILL_SEED", "0")) or random.randrange(1, 2**31)
    rng = random.Random(seed)
    previous = None  # what the store held before this run
    worst = 0.0
    behind = 0  # kills after which the store held less than the run had reached
    for kill in range(1, kills + 1):
        trace_path = os.path.join(work, "progress.jsonl")
        proc = subprocess.Popen([game, "--headless", "--autoplay", "--resources", resources, "--data-dir", data,
                                 "--progress", trace_path],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Real time: the game runs as fast as it can headless, so a moment of wall time is a stretch of play.
        time.sleep(rng.uniform(0.5, longest))
        killed_at = time.monotonic()
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        when = f"kill {kill} of {kills} (BF_KILL_SEED={seed})"
        trace = read_trace(trace_path)
        values = check_store(tool, data, when)
        if trace and not values:
            fail(f"{when}: the killed game left an empty store")
        # The game starts from that store; with nobody playing, one frame shows what it kept.
        after = run_game(game, resources, data, 1, os.path.join(work, "after.json"), autoplay=False)
        check_store(tool, data, when + ", after the next start")
        stored = progress_of(after)
        if not trace:
            if previous is not None and stored != previous:
                fail(f"{when}: the run was killed before its first frame, yet the store changed:\n"
                     f" before {previous}\n after  {stored}")
        else:
            lost = lost_play(trace, stored, killed_at)
            if lost is None and stored != previous:
                fail(f"{when}: the store holds what the player never had: {stored}\n"
                     f" the run went from {progress_of(trace[0])} to {progress_of(trace[-1])}")
            if lost is None:
                # Nothing of this run was kept: allowed only within the run's first moments.
                lost = (trace[-1]["gameTime"] - trace[0]["gameTime"], killed_at - trace[0]["wall"])
            lost_game, lost_wall = lost
            # The play within the commit delay before the kill may not have reached the disk.
            committed = game_time_at(trace, killed_at - COMMIT_DELAY - WALL_SLACK)
            allowed = AUTOSAVE_WINDOW + 1.0 / FPS + max(0.0, trace[-1]["gameTime"] - committed)
            if lost_game > allowed + 1e-6:
                fail(f"{when}: the store is {lost_game:.2f} s of play behind (allowed {allowed:.2f} s):\n"
                     f" stored {stored}\n reached {progress_of(trace[-1])}")
            worst = max(worst, lost_game)
            behind += stored != progress_of(trace[-1])
        previous = stored
    print(f"{kills} kill(s) -9, seed {seed}: the store opened with every record readable and none kept aside "
          f"each time; {behind} kill(s) found the store behind what the run had reached, by at most "
          f"{worst:.2f} s of game time; the last start is at step {previous['guideStep']} with "
          f"{previous['gold']} gold, minerals {previous['minerals']}, bomb level {previous['atkLv']}")


def main():
    if len(sys.argv) not in (5, 6):
        print(__doc__, file=sys.stderr)
        return 64
    game, tool, resources, check = sys.argv[1:5]
    extra = sys.argv[5:]
    if extra and (check != "kill" or not extra[0].isdigit() or int(extra[0]) < 1):
        print(__doc__, file=sys.stderr)
        return 64
    checks = {"tutorial": check_tutorial, "restart": check_restart, "kill": check_kill}
    if check not in checks:
        print(__doc__, file=sys.stderr)
        return 64
    work = tempfile.mkdtemp(prefix="bf-whole-game-")
    try:
        if extra:
            longest = float(os.environ.get("BF_KILL_LONGEST", "3.0"))
            check_kill(game, tool, resources, work, int(extra[0]), longest)
        else:
            checks[check](game, tool, resources, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
