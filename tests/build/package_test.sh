#!/usr/bin/env bash
# package_test.sh <build dir>: `cpack -G DEB` makes the package; lintian finds no error in it; its
# control fields carry the version and the dependencies the binary cannot tell; unpacked with
# dpkg-deb -x, its binary starts headless and draws its first window.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/setup.sh build"; exit 1; }
done

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
package="$work/out/plumaro_1.3.2_amd64.deb"
[ -f "$package" ] || { echo "no package named plumaro_1.3.2_amd64.deb:"; ls "$work/out"; exit 1; }
status=0

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Version)" = "1.3.2" ] || { echo "version $(field Version)"; status=1; }
depends="$(field Depends)"
echo "Depends: $depends"
# From dpkg-shlibdeps: the Qt libraries the binary links; added by hand: what the binary cannot tell.
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6charts6 libsodium23 fonts-noto-color-emoji xdg-utils \
    qt6-qpa-plugins; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || { echo "Depends lacks $needed"; status=1; }
done
[ "$(field Recommends)" = "qt6-translations-l10n" ] || { echo "Recommends: $(field Recommends)"; status=1; }

echo "== lintian"
lintian --allow-root --fail-on error "$package" || { echo "lintian reports an error"; status=1; }

echo "== the unpacked binary, offscreen"
dpkg-deb -x "$package" "$work/root"
mkdir "$work/home"
if output="$(cd "$work" && HOME="$work/home" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen \
        PLUMARO_EXIT_AT_FIRST_PAINT=1 timeout 60 "$work/root/usr/bin/plumaro" 2>"$work/stderr")"; then
    [ "$output" = "first paint" ] || { echo "no first paint: $output"; cat "$work/stderr"; status=1; }
else
    echo "the unpacked binary failed:"; cat "$work/stderr"; status=1
fi
# The modules, where the program looks for them, load and give their entry points.
for module in libplumaro_charts.so:plumaro_chart_module libplumaro_pdf_pages.so:plumaro_pdf_pages_module \
    libplumaro_account_zip.so:plumaro_account_archive_module \
    libplumaro_calendar_files.so:plumaro_calendar_files_module; do
    name="${module%%:*}"
    entry="${module##*:}"
    found="$(cd "$work/root/usr/bin" && find ../lib -path "*/plumaro/$name" | head -n 1)"
    if [ -z "$found" ]; then
        echo "the package has no module $name"; status=1
    elif ! python3 -c 'import ctypes, sys; getattr(ctypes.CDLL(sys.argv[1]), sys.argv[2])' \
            "$work/root/usr/bin/$found" "$entry"; then
        echo "the module $name does not load"; status=1
    fi
done
exit "$status"
