#!/bin/sh
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan in build-fuzz/ under the repository
# root and runs each for the given number of seconds on a copy of the corpus. Exits non-zero when any
# target finds a crash, a sanitizer report, a leak or a slow input; the inputs that did are kept in
# build-fuzz/artifacts/.
#   tests/fuzz/run.sh 30
set -eu
seconds="${1:-30}"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-fuzz"
jobs="${PLUMARO_FUZZ_BUILD_JOBS:-8}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLUMARO_GUI=OFF -DPLUMARO_BENCH=OFF -DBUILD_TESTING=ON -DPLUMARO_FUZZ=ON \
    -DPLUMARO_SANITIZE="address;undefined" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_evaluate fuzz_reply fuzz_store fuzz_big_integers fuzz_grade_import

mkdir -p "$build/artifacts"
status=0
for target in fuzz_evaluate fuzz_reply fuzz_store fuzz_big_integers fuzz_grade_import; do
    corpus=$(mktemp -d)
    # The store's readers (data files) and the large integers (bytes that describe an expression) have a
    # corpus of their own; the other assistant targets share one.
    seeds="$here/corpus"
    [ -d "$here/corpus_$target" ] && seeds="$here/corpus_$target"
    cp "$seeds/"* "$corpus/"
    echo "== $target for $seconds s"
    # -timeout flags any single input slower than two seconds, which would be a performance fault.
    if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$corpus"; then
        status=1
    fi
    rm -rf "$corpus"
done
exit "$status"
