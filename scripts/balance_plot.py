#!/usr/bin/env python3
"""Plots the minute-by-minute reports of scripts/balance-plot: balance_plot.py REPORT_DIR OUT.png"""
import glob
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    folder, out = sys.argv[1], sys.argv[2]
    minutes, gold, level, destroyed, steps, playing, cleared = [], [], [], [], [], [], []
    for i, path in enumerate(sorted(glob.glob(os.path.join(folder, "report-*.json"))), start=1):
        with open(path, encoding="utf-8") as f:
            r = json.load(f)
        minutes.append(i)
        gold.append(int(r["gold"]))
        level.append(r["atkLv"])
        destroyed.append(sum(v["destroyed"] for v in r["levels"].values()))
        steps.append(r["guideStep"])
        # The level the elevator goes to: the highest one entered so far.
        playing.append(max((int(k) for k in r["levels"]), default=1))
        cleared.append(sum(1 for v in r["levels"].values() if v["rows"] > 0 and v["destroyed"] == v["rows"]))
    fig, axes = plt.subplots(4, 1, figsize=(7, 10), sharex=True)
    axes[0].plot(minutes, gold, color="#f2b134", marker="o")
    axes[0].set_ylabel("gold")
    axes[1].step(minutes, level, where="post", color="#e8504a", marker="o")
    axes[1].set_ylabel("bomb level")
    axes[2].plot(minutes, destroyed, color="#3f9e4a", marker="o")
    axes[2].set_ylabel("buildings destroyed")
    axes[3].step(minutes, playing, where="post", color="#7a5cff", marker="o", label="level played")
    axes[3].step(minutes, cleared, where="post", color="#888", linestyle=":", label="levels cleared")
    axes[3].set_ylabel("level")
    axes[3].set_ylim(-0.2, max(playing + [1]) + 0.5)
    axes[3].legend(loc="upper left")
    axes[3].set_xlabel("minutes of game time (built-in player, new game)")
    done = next((m for m, s in zip(minutes, steps) if s == 6), None)
    for ax in axes:
        ax.grid(alpha=0.3)
        if done:
            ax.axvline(done, color="#888", linestyle="--", linewidth=1)
    axes[0].set_title("Blastfield balance" + (f" (tutorial done by minute {done})" if done else ""))
    fig.tight_layout()
    fig.savefig(out, dpi=80)
    for m, g, l, d, p, c in zip(minutes, gold, level, destroyed, playing, cleared):
        print(f"minute {m:3d}: gold {g:>12,}  bomb level {l:2d}  destroyed {d:4d}  level {p}  cleared {c}")


if __name__ == "__main__":
    main()
