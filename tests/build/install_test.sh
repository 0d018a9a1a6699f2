#!/usr/bin/env bash
# install_test.sh <build dir>: `cmake --install` into a staging folder puts the binary, the menu entry, the
# icons and the AppStream data in place under the prefix and nowhere else, and the tools of the field
# accept the menu entry and the AppStream data.
set -euo pipefail
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/setup.sh build"; exit 1; }
done

DESTDIR="$stage" cmake --install "$build" --prefix /usr/local >/dev/null
# Nothing outside the prefix.
outside="$(cd "$stage" && find . -mindepth 1 -not -path './usr' -not -path './usr/local' -not -path './usr/local/*')"
if [ -n "$outside" ]; then
    echo "installed outside the prefix:"; echo "$outside"; exit 1
fi

prefix="$stage/usr/local"
status=0
for file in bin/plumaro \
    share/applications/org.plumaro.Plumaro.desktop \
    share/metainfo/org.plumaro.Plumaro.metainfo.xml \
    share/icons/hicolor/scalable/apps/plumaro.svg \
    share/icons/hicolor/48x48/apps/plumaro.png \
    share/icons/hicolor/128x128/apps/plumaro.png \
    share/icons/hicolor/256x256/apps/plumaro.png \
    share/doc/plumaro/copyright; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; status=1; }
done
[ -x "$prefix/bin/plumaro" ] || { echo "bin/plumaro is not executable"; status=1; }
# The modules loaded the first time they are needed (the progress chart, PDF previews, the account
# archive, calendar files), in the program's own folder of libraries, loaded but never run themselves.
for name in libplumaro_charts.so libplumaro_pdf_pages.so libplumaro_account_zip.so libplumaro_calendar_files.so; do
    module="$(find "$prefix/lib" -path "*/plumaro/$name" 2>/dev/null | head -n 1)"
    if [ -z "$module" ]; then
        echo "not installed: the module lib/.../plumaro/$name"; status=1
    elif [ -x "$module" ]; then
        echo "the module $name is executable"; status=1
    fi
done

# Each PNG is the size its folder names (width and height from the PNG header).
for size in 48 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/plumaro.png"
    [ -f "$png" ] || continue
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    if [ "$width" != "$size" ] || [ "$height" != "$size" ]; then
        echo "the ${size}x${size} icon is ${width}x${height}"; status=1
    fi
done

# The menu entry: the fields the desktop relies on.
desktop="$prefix/share/applications/org.plumaro.Plumaro.desktop"
for line in 'Name=Plumaro' 'Exec=plumaro %F' 'Icon=plumaro' 'StartupWMClass=Plumaro' \
    'Categories=Education;Office;'; do
    grep -qxF "$line" "$desktop" || { echo "the menu entry lacks: $line"; status=1; }
done
for key in 'GenericName' 'GenericName\[en\]' 'GenericName\[es\]' 'Comment' 'Comment\[en\]' 'Comment\[es\]' \
    'Keywords' 'MimeType'; do
    grep -q "^$key=" "$desktop" || { echo "the menu entry lacks the key $key"; status=1; }
done
for type in application/pdf image/png image/jpeg text/plain application/vnd.oasis.opendocument.text \
    application/vnd.openxmlformats-officedocument.wordprocessingml.document; do
    grep '^MimeType=' "$desktop" | tr '=;' '\n\n' | grep -qxF "$type" || {
        echo "the menu entry does not offer to open $type"; status=1; }
done

echo "== desktop-file-validate"
desktop-file-validate "$desktop" || status=1
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$prefix/share/metainfo/org.plumaro.Plumaro.metainfo.xml" || status=1
exit "$status"
