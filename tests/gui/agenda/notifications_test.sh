#!/bin/bash
# The reminder's notification through the real session bus: a private D-Bus session with a notification
# service of our own gets the call QtPlatform::notify makes; without the service, notify says so.
# Usage: notifications_test.sh NOTIFY_PROBE FAKE_SERVICE
set -u
if [ -z "${INSIDE_SESSION:-}" ]; then
    exec env INSIDE_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi
probe=$1
service=$2
work=$(mktemp -d)
trap 'kill "$service_pid" 2>/dev/null; rm -rf "$work"' EXIT

# No service on the bus: nothing sent, and the caller is told.
"$probe" >"$work/out" 2>/dev/null
status=$?
if [ "$status" -ne 3 ]; then
    echo "FAIL without a notification service: exit $status ($(cat "$work/out"))"
    exit 1
fi

/usr/bin/python3 "$service" "$work/calls" >"$work/service.log" 2>&1 &
service_pid=$!
for _ in $(seq 1 100); do
    grep -q ready "$work/service.log" 2>/dev/null && break
    sleep 0.1
done
if ! "$probe" >"$work/out" 2>/dev/null; then
    echo "FAIL with a notification service: $(cat "$work/out"); service: $(cat "$work/service.log")"
    exit 1
fi
expected="Plumaro|Pour demain : 1 devoir|Maths : Exercices 3 et 4|org.plumaro.Plumaro"
if [ "$(cat "$work/calls")" != "$expected" ]; then
    echo "FAIL: the service got: $(cat "$work/calls")"
    exit 1
fi
echo "ok   notification sent over D-Bus and refused without a service"
