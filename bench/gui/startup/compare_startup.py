#!/usr/bin/env python3
"""Start-up of Plumaro against a bare Qt program with as many widgets, side by side in one run.

Each probe is started N times, alternating, in one home folder whose account table the warm-up run
created (a usual start), then N times more each in a new empty home folder (the very first start, which
creates the data folder and writes "{}"); the wall time from launch to the end of the first paint and the
peak resident memory are measured. Offscreen, and under Xvfb when xvfb-run is installed (one X server
for the whole series, started before it).
Usage: compare_startup.py BUILD_DIR [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, home, display=None):
    env = dict(os.environ, HOME=home)
    if display:
        env.pop("QT_QPA_PLATFORM", None)
        env["DISPLAY"] = display
    else:
        env["QT_QPA_PLATFORM"] = "offscreen"
    start = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{program} exited with status {status}")
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0


GOALS = {"usual": (1.15, 1.1), "first": (1.25, 1.1)}


def series(probes, runs, display, first_start):
    results = {name: ([], []) for name in probes}
    with tempfile.TemporaryDirectory() as scratch:
        home = tempfile.mkdtemp(dir=scratch)
        for name, program in probes.items():  # warm the page cache, create the account table
            run_once(program, home, display)
        for _ in range(runs):
            for name, program in probes.items():
                run_home = tempfile.mkdtemp(dir=scratch) if first_start else home
                ms, mib = run_once(program, run_home, display)
                results[name][0].append(ms)
                results[name][1].append(mib)
    return results


def report(title, results, goals):
    print(f"-- {title}")
    for name, (times, memory) in results.items():
        print(f"{name:8s} start-up median {statistics.median(times):7.1f} ms  "
              f"(min {min(times):6.1f})  peak memory median {statistics.median(memory):6.1f} MiB")
    time_ratio = statistics.median(results["plumaro"][0]) / statistics.median(results["bare"][0])
    memory_ratio = statistics.median(results["plumaro"][1]) / statistics.median(results["bare"][1])
    print(f"ratio    start-up {time_ratio:.2f}x  peak memory {memory_ratio:.2f}x  "
          f"(goals: {goals[0]}x and {goals[1]}x)")
    return time_ratio <= goals[0] and memory_ratio <= goals[1]


def start_xvfb():
    """An X server of its own for the Xvfb series, or nothing when Xvfb is not installed."""
    if not shutil.which("Xvfb"):
        return None, None
    for number in range(99, 140):
        if not os.path.exists(f"/tmp/.X{number}-lock"):
            server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            return server, f":{number}"
    return None, None


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    probes = {
        "plumaro": os.path.join(build, "bench/gui/startup/plumaro_startup_probe"),
        "bare": os.path.join(build, "bench/gui/startup/bare_startup_probe"),
    }
    within = True
    within = report("offscreen, usual start", series(probes, runs, None, False), GOALS["usual"]) and within
    within = report("offscreen, first start", series(probes, runs, None, True), GOALS["first"]) and within
    server, display = start_xvfb()
    if server:
        try:
            within = report("Xvfb, usual start", series(probes, runs, display, False), GOALS["usual"]) and within
            within = report("Xvfb, first start", series(probes, runs, display, True), GOALS["first"]) and within
        finally:
            server.terminate()
            server.wait()
    else:
        print("-- Xvfb not installed: the Xvfb figures are not measured")
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
