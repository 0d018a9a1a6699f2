#!/bin/bash
# Runs a command on a screen of its own: a fresh X server of that size (WIDTHxHEIGHT) with the openbox
# window manager, so that windows get real frames, title bars and placement. Skipped (77) without them.
set -u
size=$1
shift
for program in Xvfb openbox; do
    command -v "$program" >/dev/null || { echo "SKIP: $program is not installed"; exit 77; }
done
work=$(mktemp -d)
server=
manager=
cleanup() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "the X server did not start:"; cat "$work/server.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
sleep 1 # the window manager takes over the screen
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"
