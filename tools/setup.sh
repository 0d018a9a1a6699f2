#!/usr/bin/env bash
# Sets up a Debian 12 machine for Plumaro (installs only what is missing), builds it, and then either
# starts the application (`run`) or runs the whole test suite (`test`).
set -euo pipefail

mode="${1:-run}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PLUMARO_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev libgl-dev
    nlohmann-json3-dev libsodium-dev libgmp-dev libicu-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-core fonts-noto-color-emoji
    clang libclang-rt-14-dev python3 poppler-utils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

configure_and_build() { # <build dir> <cmake options...>
    local dir="$1"
    shift
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
}

case "$mode" in
run)
    configure_and_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec "$build/app/plumaro"
    ;;
test)
    # The whole suite, warnings as errors, headless.
    configure_and_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMARO_WERROR=ON
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$jobs"

    # The libraries again under AddressSanitizer and UndefinedBehaviorSanitizer.
    configure_and_build "$build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DPLUMARO_WERROR=ON -DPLUMARO_GUI=OFF \
        -DPLUMARO_BENCH=OFF "-DPLUMARO_SANITIZE=address;undefined"
    ctest --test-dir "$build-sanitize" --output-on-failure -j "$jobs"

    # A short fuzzing run of the assistant.
    if [ -x "$root/tests/fuzz/run.sh" ]; then
        "$root/tests/fuzz/run.sh" "${PLUMARO_FUZZ_SECONDS:-30}"
    fi
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
