#!/usr/bin/env python3
"""Start-up of Plumaro against a bare Qt program with as many widgets, side by side in one run.

Each probe is started N times, alternating, headless, in one home folder whose account table the
warm-up run created (a usual start; the very first start also writes "{}"); the wall time from launch
to the end of the first paint and the peak resident memory are measured.
Usage: compare_startup.py BUILD_DIR [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, home):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home)
    start = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{program} exited with status {status}")
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    probes = {
        "plumaro": os.path.join(build, "bench/gui/startup/plumaro_startup_probe"),
        "bare": os.path.join(build, "bench/gui/startup/bare_startup_probe"),
    }
    results = {name: ([], []) for name in probes}
    with tempfile.TemporaryDirectory() as scratch:
        home = tempfile.mkdtemp(dir=scratch)
        for name, program in probes.items():  # warm the page cache, create the account table
            run_once(program, home)
        for _ in range(runs):
            for name, program in probes.items():
                ms, mib = run_once(program, home)
                results[name][0].append(ms)
                results[name][1].append(mib)
    for name, (times, memory) in results.items():
        print(f"{name:8s} start-up median {statistics.median(times):7.1f} ms  "
              f"(min {min(times):6.1f})  peak memory median {statistics.median(memory):6.1f} MiB")
    time_ratio = statistics.median(results["plumaro"][0]) / statistics.median(results["bare"][0])
    memory_ratio = statistics.median(results["plumaro"][1]) / statistics.median(results["bare"][1])
    print(f"ratio    start-up {time_ratio:.2f}x  peak memory {memory_ratio:.2f}x  (goals: 1.3x and 1.2x)")


if __name__ == "__main__":
    main()
