#!/usr/bin/env bash
# start_libraries_test.sh <program> <modules folder>: the program needs none of the libraries its modules
# bring (directly or through another library), and every module is there and gives its entry.
set -euo pipefail
program="$1"
modules="$2"
status=0
loaded="$(ldd "$program")"
for library in libQt6Pdf libQt6Network libQt6Charts libarchive libcrypto libical; do
    if grep -q "^[[:space:]]*$library\.so" <<<"$loaded"; then
        echo "the program loads $library at start:"; grep "$library" <<<"$loaded"; status=1
    fi
done
for module in libplumaro_pdf_pages.so:plumaro_pdf_pages_module libplumaro_account_zip.so:plumaro_account_archive_module \
    libplumaro_calendar_files.so:plumaro_calendar_files_module libplumaro_charts.so:plumaro_chart_module; do
    file="$modules/${module%%:*}"
    entry="${module##*:}"
    if [ ! -f "$file" ]; then
        echo "missing module: $file"; status=1
    elif ! python3 -c 'import ctypes, sys; getattr(ctypes.CDLL(sys.argv[1]), sys.argv[2])' "$file" "$entry"; then
        echo "$file does not load or has no $entry"; status=1
    fi
done
exit "$status"
