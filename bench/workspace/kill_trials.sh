#!/bin/bash
# kill -9 during imports and exports, then the next login's clean-up: how many files are left beside the
# pupil's, and how many files are missing (an import cut short once the old file was in the trash).
#   bench/workspace/kill_trials.sh build/bench/workspace/interrupted_probe [trials]
set -euo pipefail
probe="$1"
trials="${2:-100}"
for mode in import export; do
    work="$(mktemp -d)"
    before=0 left=0 missing=0
    for ((i = 0; i < trials; i++)); do
        "$probe" "$mode" "$work" &
        pid=$!
        # A random moment within the first 300 ms (several whole imports or exports each time).
        sleep "0.$(printf '%03d' $((RANDOM % 300)))"
        kill -9 "$pid"
        wait "$pid" 2>/dev/null || true
        # What the crash left, before the next login looks.
        before=$((before + $({ find "$work/Plumaro/user_zoe" "$work/Exports" -name '.plumaro-*' 2>/dev/null || true; } | wc -l)))
        read -r _ l _ m < <("$probe" put-right "$work")
        left=$((left + l))
        missing=$((missing + m))
    done
    echo "$mode: $trials kill -9 trials, $before files left by the crashes, $left left after the next login, $missing files missing"
    rm -rf "$work"
done
