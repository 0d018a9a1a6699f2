#!/bin/bash
# Brings translations/plumaro_*.ts up to date with the sources: a new text marked for translation (tr(),
# QCoreApplication::translate(), QT_TRANSLATE_NOOP) is added unfinished, a text gone from the sources is
# dropped. English and Spanish hold every text; French, the source language, holds only the plural forms.
# With a folder as argument the files are written there instead (the check that nothing is missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/translations}
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
if [ "$out" != "$root/translations" ]; then
    mkdir -p "$out"
    cp "$root"/translations/plumaro_*.ts "$out"/
fi
cd "$root"
sources=(app screens agenda)
options=(-silent -I . -locations relative -no-obsolete -source-language fr -extensions cpp,h)
"$lupdate" "${options[@]}" "${sources[@]}" -ts "$out/plumaro_en.ts" "$out/plumaro_es.ts"
"$lupdate" "${options[@]}" -pluralonly "${sources[@]}" -ts "$out/plumaro_fr.ts"
