#!/bin/sh
# A simulated power cut right after a save, on a loop-mounted ext4 image (needs root and loop devices).
# After each save returns, the image file is copied at once: the copy holds what the "disk" had received,
# not what was still only in the mounted file system's memory, which is what a power cut leaves. The
# copy is then mounted (the journal replays) and checked for the account or grade just saved. Runs this
# version's save path and the earlier one (no folder sync) side by side.
#   bench/store/power_cut_check.sh build/bench/store/plumaro_save_probe [trials]
set -eu
probe=$(realpath "$1")
trials="${2:-10}"
work=$(mktemp -d)
live="$work/live"
after="$work/after"
mkdir -p "$live" "$after"
cleanup() {
    umount "$live" 2>/dev/null || true
    umount "$after" 2>/dev/null || true
    for device in $(losetup -j "$work/disk.img" -O NAME -n 2>/dev/null) \
                  $(losetup -j "$work/cut.img" -O NAME -n 2>/dev/null); do
        losetup -d "$device" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# prepare: a fresh image holding one account with a grade, all of it on the disk
prepare() {
    rm -f "$work/disk.img"
    truncate -s 32M "$work/disk.img"
    mkfs.ext4 -q -F "$work/disk.img"
    device=$(losetup -f --show "$work/disk.img")
    mount "$device" "$live"
    mkdir -p "$live/data/user_ana"
    "$probe" signup "$live/data" ana >/dev/null
    "$probe" grade "$live/data" ana >/dev/null
    sync
}

# power_cut: copies the disk as it stands, detaches the live mount and mounts the copy on $after
power_cut() {
    cp --sparse=always "$work/disk.img" "$work/cut.img"
    umount -l "$live"
    losetup -d "$device"
    cut_device=$(losetup -f --show "$work/cut.img")
    mount "$cut_device" "$after"
}

after_the_cut() {
    umount "$after"
    losetup -d "$cut_device"
}

for mode in new old; do
    accounts_kept=0
    configs_kept=0
    grades_kept=0
    n=0
    while [ "$n" -lt "$trials" ]; do
        n=$((n + 1))
        prepare
        "$probe" signup "$live/data" "lea$n" $mode >/dev/null
        power_cut
        if grep -q "\"lea$n\"" "$after/data/users.json" 2>/dev/null; then accounts_kept=$((accounts_kept + 1)); fi
        if grep -q Mentello "$after/data/user_lea$n/config.json" 2>/dev/null; then configs_kept=$((configs_kept + 1)); fi
        after_the_cut

        prepare
        "$probe" grade "$live/data" ana $mode >/dev/null
        power_cut
        # two grades: the one of the preparation and the one just saved
        if [ "$(grep -c '"date"' "$after/data/user_ana/notes.json" 2>/dev/null || true)" = 2 ]; then
            grades_kept=$((grades_kept + 1))
        fi
        after_the_cut
    done
    echo "$mode save path, power cut right after the save ($trials trials): new account kept $accounts_kept," \
         "its config.json kept $configs_kept, new grade kept $grades_kept"
done
