#!/bin/sh
# Answers the same 100,000 arithmetic questions with plumaro's reply rules and with Python's ast-based
# evaluation, checks that both give the same replies, and prints each throughput and the ratio, then
# the times of the pathological inputs; then plumaro-ask and a Python script as whole processes at three
# sizes (compare_end_to_end.py).
#   bench/assistant/compare_with_python.sh [BUILD_DIR]   (default: build-a under the repository root)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="${1:-$root/build-a}"
bench="$build/bench/assistant/plumaro_assistant_bench"
if [ ! -x "$bench" ] || [ ! -x "$build/tools/plumaro-ask" ]; then
    echo "build them first: cmake --build $build --target plumaro_assistant_bench plumaro-ask" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/generate_questions.py" "$work/questions.txt"
python3 "$here/python_reference.py" "$work/questions.txt" "$work/python_replies.txt" | tee "$work/python.txt"
set +e
"$bench" "$work/questions.txt" "$work/plumaro_replies.txt" | tee "$work/plumaro.txt"
pathological_status=$?
set -e

if cmp -s "$work/python_replies.txt" "$work/plumaro_replies.txt"; then
    echo "replies: identical"
else
    echo "replies: DIFFERENT (first differing lines follow)"
    diff "$work/python_replies.txt" "$work/plumaro_replies.txt" | head -20
fi
ours=$(sed -n 's/^plumaro questions_per_second: //p' "$work/plumaro.txt")
theirs=$(sed -n 's/^python questions_per_second: //p' "$work/python.txt")
python3 -c "import sys; o, t = float(sys.argv[1]), float(sys.argv[2]); print(f'ratio plumaro/python: {o / t:.1f}x (goal: at least 30x)')" "$ours" "$theirs"
python3 "$here/compare_end_to_end.py" "$build" || exit 1
exit "$pathological_status"
