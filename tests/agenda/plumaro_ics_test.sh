#!/bin/bash
# plumaro-ics against iCalendar files written by hand from RFC 5545's rules: each file's occurrences, in
# a time zone, compared line for line with what they must be; hostile files refused with one line.
# Usage: plumaro_ics_test.sh PLUMARO_ICS FIXTURES_FOLDER
set -u
tool=$1
fixtures=$2
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect_lines() { # name tz expected-file args...
    local name=$1 tz=$2 expected=$3
    shift 3
    if ! TZ=$tz "$tool" "$@" >"$work/out" 2>"$work/err"; then
        echo "FAIL $name: exit status $? ($(cat "$work/err"))"
        failed=1
        return
    fi
    if ! diff -u "$fixtures/$expected" "$work/out"; then
        echo "FAIL $name"
        failed=1
    else
        echo "ok   $name"
    fi
}

expect_refusal() { # name file text
    local name=$1 file=$2 text=$3
    TZ=Europe/Paris "$tool" "$file" >"$work/out" 2>&1
    local status=$?
    if [ "$status" -ne 1 ] || [ "$(cat "$work/out")" != "{\"error\": \"$text\"}" ]; then
        echo "FAIL $name: status $status, printed: $(head -c 300 "$work/out")"
        failed=1
    else
        echo "ok   $name"
    fi
}

# COUNT with an EXDATE and a RECURRENCE-ID moving one lesson, a UTC time, an all-day event, a DURATION,
# a summary folded inside a UTF-8 letter, CRLF lines.
expect_lines "whole file, Paris time" Europe/Paris school_week.paris.jsonl "$fixtures/school_week.ics"
expect_lines "between two dates" Europe/Paris school_week.range.jsonl "$fixtures/school_week.ics" 2026-09-10 2026-09-22
# UNTIL across the end of summer time, an RDATE, LF lines: 08:00 in Paris all along, 06:00 then 07:00 in UTC.
expect_lines "winter time, Paris" Europe/Paris winter_time.paris.jsonl "$fixtures/winter_time.ics"
expect_lines "winter time, UTC" UTC winter_time.utc.jsonl "$fixtures/winter_time.ics"
# Every second week (A/B), BYDAY with two days, a to-do with a due date.
expect_lines "A and B weeks" Europe/Paris weeks_a_b.paris.jsonl "$fixtures/weeks_a_b.ics"

not_calendar="Ce fichier n'est pas un calendrier (iCalendar, .ics)."
expect_refusal "not a calendar" "$fixtures/not_a_calendar.ics" "$not_calendar"
expect_refusal "deep nesting" "$fixtures/deep_nesting.ics" "$not_calendar"
expect_refusal "a folder" "$fixtures" "$not_calendar"
expect_refusal "FREQ=SECONDLY without an end" "$fixtures/secondly.ics" \
    "Ce calendrier contient trop d'événements répétés (plus de 10 000)."
# 100 MB that starts as a calendar: refused by its size, before it is read.
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\n' >"$work/big.ics"
truncate -s 100M "$work/big.ics"
expect_refusal "a 100 MB file" "$work/big.ics" "Ce calendrier est trop volumineux (plus de 20 Mo)."
# Just past 20 MB of real events.
python3 - "$work/over.ics" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as out:
    out.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//x//FR\r\n")
    event = "BEGIN:VEVENT\r\nUID:{0}\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260101T080000Z\r\nSUMMARY:{1}\r\nEND:VEVENT\r\n"
    n = 0
    while out.tell() < 20 * 1024 * 1024 + 10:
        out.write(event.format(n, "x" * 200))
        n += 1
    out.write("END:VCALENDAR\r\n")
PY
expect_refusal "just over 20 MB" "$work/over.ics" "Ce calendrier est trop volumineux (plus de 20 Mo)."

# 12,000 single events are no rule's expansion: all read. 101 rules of 100 dates each go past 10,000: refused.
python3 - "$work/many.ics" "$work/rules.ics" <<'PY'
import sys
event = "BEGIN:VEVENT\r\nUID:{0}\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260101T080000Z\r\n{1}SUMMARY:x\r\nEND:VEVENT\r\n"
for name, count, rule in ((sys.argv[1], 12000, ""), (sys.argv[2], 101, "RRULE:FREQ=DAILY;COUNT=100\r\n")):
    with open(name, "w", newline="") as out:
        out.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//x//FR\r\n")
        for n in range(count):
            out.write(event.format(n, rule))
        out.write("END:VCALENDAR\r\n")
PY
lines=$(TZ=UTC "$tool" "$work/many.ics" | wc -l)
if [ "$lines" -ne 12000 ]; then
    echo "FAIL 12,000 single events: $lines lines"
    failed=1
else
    echo "ok   12,000 single events"
fi
expect_refusal "101 rules of 100 dates" "$work/rules.ics" \
    "Ce calendrier contient trop d'événements répétés (plus de 10 000)."

exit $failed
