#!/usr/bin/env python3
"""Screen switches of Plumaro against a bare Qt program with the same widgets, side by side in one run:
the dashboard of 10, 200, 1,000 and 10,000 tiles (built over the previous one, to the end of the first paint)
and the login to the dashboard (after the password check). Each probe is started ROUNDS times,
alternating; the median of each figure over the rounds is compared. Runs offscreen, and under Xvfb
when xvfb-run is installed.
Usage: compare_screens.py BUILD_DIR [ROUNDS] [RUNS_PER_ROUND]
"""
import os
import shutil
import statistics
import subprocess
import sys

GOALS = {"dashboard of 10 tiles": 1.3, "dashboard of 200 tiles": 1.3, "dashboard of 1000 tiles": 1.3,
         "dashboard of 10000 tiles": 1.3, "login to dashboard": 1.2}


def run_probe(probe, mode, runs, platform):
    env = dict(os.environ)
    command = [probe, mode, str(runs)]
    if platform == "offscreen":
        env["QT_QPA_PLATFORM"] = "offscreen"
    else:
        env.pop("QT_QPA_PLATFORM", None)
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
    output = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True,
                            text=True).stdout
    figures = {}
    for line in output.splitlines():
        what, _, value = line.rpartition(": ")
        figures[what] = float(value)
    return figures


def compare(probe, rounds, runs, platform):
    samples = {"plumaro": {}, "bare": {}}
    for _ in range(rounds):
        for mode in ("plumaro", "bare"):
            for what, ms in run_probe(probe, mode, runs, platform).items():
                samples[mode].setdefault(what, []).append(ms)
    print(f"-- {platform}")
    within = True
    for what, goal in GOALS.items():
        ours = statistics.median(samples["plumaro"][what])
        bare = statistics.median(samples["bare"][what])
        ratio = ours / bare
        within = within and ratio <= goal
        tiles = what.split()[2] if what.startswith("dashboard") else None
        per_tile = f"  {ours * 1000 / int(tiles):7.1f} us a tile (bare {bare * 1000 / int(tiles):7.1f})" if tiles else ""
        print(f"{what:24s} plumaro {ours:8.2f} ms  bare {bare:8.2f} ms  ratio {ratio:5.2f}x "
              f"(goal {goal}x){per_tile}")
    return within


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    probe = os.path.join(build, "bench/gui/startup/screen_switch_probe")
    within = compare(probe, rounds, runs, "offscreen")
    if shutil.which("xvfb-run"):
        within = compare(probe, rounds, runs, "xvfb") and within
    else:
        print("-- xvfb-run not installed: the Xvfb figures are not measured")
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
