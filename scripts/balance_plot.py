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
    minutes, gold, level, destroyed, steps = [], [], [], [], []
    for i, path in enumerate(sorted(glob.glob(os.path.join(folder, "report-*.json"))), start=1):
        with open(path, encoding="utf-8") as f:
            r = json.load(f)
        minutes.append(i)
        gold.append(int(r["gold"]))
        level.append(r["atkLv"])
        destroyed.append(sum(v["destroyed"] for v in r["levels"].values()))
        steps.append(r["guideStep"])
    fig, axes = plt.subplots(3, 1, figsize=(7, 8), sharex=True)
    axes[0].plot(minutes, gold, color="#f2b134", marker="o")
    axes[0].set_ylabel("gold")
    axes[1].step(minutes, level, where="post", color="#e8504a", marker="o")
    axes[1].set_ylabel("bomb level")
    axes[2].plot(minutes, destroyed, color="#3f9e4a", marker="o")
    axes[2].set_ylabel("buildings destroyed")
    axes[2].set_xlabel("minutes of game time (built-in player, new game)")
    done = next((m for m, s in zip(minutes, steps) if s == 6), None)
    for ax in axes:
        ax.grid(alpha=0.3)
        if done:
            ax.axvline(done, color="#888", linestyle="--", linewidth=1)
    axes[0].set_title("Blastfield balance" + (f" (tutorial done by minute {done})" if done else ""))
    fig.tight_layout()
    fig.savefig(out, dpi=80)
    for m, g, l, d in zip(minutes, gold, level, destroyed):
        print(f"minute {m:3d}: gold {g:>12,}  bomb level {l:2d}  destroyed {d}")


if __name__ == "__main__":
    main()
