#!/usr/bin/env python3
"""plumaro-ask as a whole process against the same questions answered by a Python script (ast.parse and
a walk, one JSON string per line), side by side in one run, at 1,000, 10,000 and 100,000 questions.
Checks that both write the same bytes, and prints each median wall time, the cost per question and the
ratio, then the median CPU time (user and system, every thread of the process) and its ratio: the wall
time of plumaro-ask gains from its threads, the CPU time is what the machine pays.
Usage: compare_end_to_end.py BUILD_DIR [RUNS]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (1_000, 10_000, 100_000)


def run_once(command, questions, replies):
    """Runs command from the questions file into the replies file; the wall time, the CPU time (both in
    milliseconds) and the replies."""
    with open(questions, "rb") as source, open(replies, "wb") as sink:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdin=source, stdout=sink)
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = (time.perf_counter() - start) * 1000.0
    if status != 0:
        raise SystemExit(f"{command[0]} exited with status {status}")
    with open(replies, "rb") as written:
        return elapsed, (usage.ru_utime + usage.ru_stime) * 1000.0, written.read()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    ask = [os.path.join(build, "tools/plumaro-ask")]
    python = [sys.executable, os.path.join(HERE, "python_ask.py")]
    same = True
    worst_ratio = float("inf")
    with tempfile.TemporaryDirectory() as scratch:
        for size in SIZES:
            questions = os.path.join(scratch, f"questions_{size}.txt")
            subprocess.run([sys.executable, os.path.join(HERE, "generate_questions.py"), questions, str(size)],
                           check=True)
            times = {"plumaro-ask": [], "python": []}
            cpu = {"plumaro-ask": [], "python": []}
            outputs = {}
            for _ in range(runs):
                for name, command in (("plumaro-ask", ask), ("python", python)):
                    ms, cpu_ms, output = run_once(command, questions, os.path.join(scratch, "replies.txt"))
                    times[name].append(ms)
                    cpu[name].append(cpu_ms)
                    outputs[name] = output
            identical = outputs["plumaro-ask"] == outputs["python"]
            same = same and identical
            ours = statistics.median(times["plumaro-ask"])
            theirs = statistics.median(times["python"])
            worst_ratio = min(worst_ratio, theirs / ours)
            print(f"{size:7d} questions  plumaro-ask {ours:8.1f} ms ({ours * 1000 / size:6.2f} us each)  "
                  f"python {theirs:8.1f} ms ({theirs * 1000 / size:6.2f} us each)  "
                  f"python/plumaro-ask {theirs / ours:5.1f}x  replies {'identical' if identical else 'DIFFERENT'}")
            ours_cpu = statistics.median(cpu["plumaro-ask"])
            theirs_cpu = statistics.median(cpu["python"])
            print(f"{'':7s} CPU time   plumaro-ask {ours_cpu:8.1f} ms ({ours_cpu * 1000 / size:6.2f} us each)  "
                  f"python {theirs_cpu:8.1f} ms ({theirs_cpu * 1000 / size:6.2f} us each)  "
                  f"python/plumaro-ask {theirs_cpu / max(ours_cpu, 0.001):5.1f}x")
    print(f"at 100,000 questions the goal is at least 30x, in wall time and in CPU time")
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
