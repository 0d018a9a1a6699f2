#!/bin/sh
# plumaro-ask through a pipe: lines are trimmed like the chat input, blank lines skipped, malformed
# UTF-8 answered, and each reply written as one JSON string per line.
set -eu
ask="$1"
expected='"Mentello: Le résultat est 137\n\n"
"Mentello: Bonjour ! Comment puis-je vous aider aujourd'"'"'hui ?\n\n"
"Mentello: Je peux vous aider avec des calculs, conversions, questions de géographie, sciences, maths ou histoire. Essayez !\n\n"
"Mentello: 3.0 km = 3000.0 mètres\n\n"'
actual=$(printf '  15*7+32\t\n\n   \n\302\240bonjour\343\200\200\r\n\377\nConvertir 3 KM en m' | "$ask")
if [ "$actual" != "$expected" ]; then
    printf 'unexpected output:\n%s\n' "$actual" >&2
    exit 1
fi
