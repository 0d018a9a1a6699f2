#!/usr/bin/env bash
# How many objects a change to each file rebuilds: the file is touched, ninja's dry run lists what it would
# build, and the file gets its time back (nothing is built). Run it on a build folder that is up to date.
#   tools/rebuild_counts.sh BUILD_DIR FILE...
# Prints, for each file, the objects ninja would rebuild; the moc collections (mocs_compilation.cpp.o) are
# counted apart: ninja lists them, but after a touch moc writes the same text and they are not rebuilt.
set -euo pipefail
if (($# < 2)); then
    echo "usage: $0 BUILD_DIR FILE..." >&2
    exit 2
fi
build="$1"
shift
if [ "$(ninja -C "$build" -n | grep -c '\.o$' || true)" -ne 0 ]; then
    echo "$build is not up to date: build it first" >&2
    exit 1
fi
printf '%8s %8s  %s\n' objects moc file
for file in "$@"; do
    before="$(stat -c %y "$file")"
    touch "$file"
    listed="$(ninja -C "$build" -n | grep '\.o$' || true)"
    touch -d "$before" "$file"
    all="$(grep -c . <<<"$listed" || true)"
    moc="$(grep -c 'mocs_compilation\.cpp\.o$' <<<"$listed" || true)"
    printf '%8d %8d  %s\n' "$all" "$moc" "$file"
done
