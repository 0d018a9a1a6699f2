#!/usr/bin/env bash
# Sets up a Debian 12 machine for Plumaro (installs only what is missing: through sudo when not root),
# then, by the first argument:
#   run [FILE...]  builds the application alone and starts it (the files are handed to it)
#   build          builds everything: the application, the tests, the benchmarks and the tools
#   test           the whole CI: everything built with GCC and the suite run, everything built again with
#                  clang, the Qt-free libraries' tests under AddressSanitizer and UndefinedBehaviorSanitizer,
#                  and a short fuzzing run of the assistant (its output in a log shown only on failure).
#                  The GUI tests of the store bridge, gradebook, imports and settings also run under both
#                  sanitizers (their own build folder, only their targets built).
#                  The CTest summaries of both suites come last.
# PLUMARO_BUILD_DIR chooses the build folder (default build/; the other builds go beside it with a suffix),
# PLUMARO_FUZZ_SECONDS the length of each fuzzing run (default 30), PLUMARO_JOBS the parallel jobs (default: all
# processors).
set -euo pipefail

mode="${1:-run}"
if (($#)); then shift; fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PLUMARO_BUILD_DIR:-$root/build}"
jobs="${PLUMARO_JOBS:-$(nproc 2>/dev/null || echo 2)}"

case "$mode" in
run | build | test) ;;
*)
    echo "usage: $0 run [FILE...] | build | test" >&2
    exit 2
    ;;
esac

packages=(
    # compilers and build tools (clang with its runtime for the fuzzers and the second compiler's build;
    # llvm-14 for llvm-symbolizer, which turns a sanitizer report into files and lines)
    build-essential cmake ninja-build pkg-config git ccache clang libclang-rt-14-dev llvm-14
    # clang-format-14 checks that every C++ file follows the tree's .clang-format
    clang-format-14
    # libraries
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev libgl-dev
    nlohmann-json3-dev libsodium-dev libgmp-dev libicu-dev
    # the agenda's calendar files (.ics) in and out
    libical-dev
    # the translations: lupdate and lrelease, and the CMake package that builds the .qm files into the program
    qt6-l10n-tools qt6-tools-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # the account archive: libarchive writes and reads its ZIP file, OpenSSL's SHA-256 hashes its files
    libarchive-dev libssl-dev
    # fonts the screens use, and the desktop's file opener behind "Ouvrir"
    fonts-noto-core fonts-noto-color-emoji xdg-utils
    # the icon's PNG sizes, the menu entry and AppStream checks, the Debian package and its checks
    librsvg2-bin desktop-file-utils appstream dpkg-dev lintian
    # the decimal-comma locale test, benchmarks' scripts, PDF pages for tests
    locales python3 poppler-utils
    # the accessibility test: a private X server and D-Bus session with the AT-SPI registry and its Python client
    xvfb xauth dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    # the screen-reader tests: Orca itself, a window manager, and real key presses
    orca xdotool
    # the window-fit tests under a real X server: a window manager that draws frames and title bars
    openbox
    # first pages of PDF files as previews in the subject folder screen, and the font of its rows' symbols
    qt6-pdf-dev fonts-dejavu-core
    # the synced-folder tests: two real Syncthing instances on the loopback
    syncthing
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
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Installing packages needs root: run this as root or install sudo." >&2
            exit 1
        fi
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
# Sanitizer reports with files and lines.
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
    export PATH="$PATH:/usr/lib/llvm-14/bin"
fi

configure() { # <build dir> <cmake options...>
    local dir="$1"
    shift
    cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" "$@"
}

case "$mode" in
run)
    configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j "$jobs" --target plumaro
    exec "$build/app/plumaro" "$@"
    ;;
build)
    configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j "$jobs"
    ;;
test)
    status=0
    summaries=()
    # What the checkout holds besides its committed files before the run (inside a git checkout only).
    in_checkout=no
    if command -v git >/dev/null && git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        in_checkout=yes
        checkout_before="$(git -C "$root" status --porcelain --untracked-files=all)"
    fi
    # run_suite <name> <build dir> [ctest options...]: the tests, with their whole output kept in
    # <build dir>/ctest.log.
    run_suite() {
        local name="$1" dir="$2"
        shift 2
        summaries+=("$name|$dir/ctest.log")
        QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" 2>&1 |
            tee "$dir/ctest.log" || status=1
    }

    # Everything with GCC, warnings as errors, and the whole suite, headless.
    # (The compilers are chosen when a build folder is first configured; a later change would empty it.)
    CC=gcc CXX=g++ configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMARO_WERROR=ON
    cmake --build "$build" -j "$jobs"
    run_suite "GCC build, whole suite" "$build"

    # Everything again with clang, warnings as errors: the tree must build with both compilers.
    CC=clang CXX=clang++ configure "$build-clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMARO_WERROR=ON
    cmake --build "$build-clang" -j "$jobs"

    # The Qt-free libraries again under AddressSanitizer and UndefinedBehaviorSanitizer.
    configure "$build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DPLUMARO_WERROR=ON -DPLUMARO_GUI=OFF \
        -DPLUMARO_BENCH=OFF "-DPLUMARO_SANITIZE=address;undefined"
    cmake --build "$build-sanitize" -j "$jobs"
    run_suite "Qt-free libraries under ASan and UBSan" "$build-sanitize"

    # The GUI tests of the store bridge, the gradebook, the grade import, the file import and the
    # settings again under AddressSanitizer and UndefinedBehaviorSanitizer: only their targets are built.
    sanitized_gui_tests=(test_store_bridge test_gradebook test_grade_import test_import test_settings)
    configure "$build-sanitize-gui" -DCMAKE_BUILD_TYPE=Debug -DPLUMARO_WERROR=ON -DPLUMARO_BENCH=OFF \
        "-DPLUMARO_SANITIZE=address;undefined"
    cmake --build "$build-sanitize-gui" -j "$jobs" --target "${sanitized_gui_tests[@]}"
    run_suite "GUI tests under ASan and UBSan" "$build-sanitize-gui" \
        -R "^($(IFS='|' && echo "${sanitized_gui_tests[*]}"))\$"

    # A short fuzzing run of the assistant; its output is long, so it goes to a log shown on failure.
    fuzz_log="$build/fuzz.log"
    echo "== Fuzzing the assistant for ${PLUMARO_FUZZ_SECONDS:-30} s per target (log: $fuzz_log)"
    if PLUMARO_FUZZ_BUILD_JOBS="$jobs" "$root/tests/fuzz/run.sh" "${PLUMARO_FUZZ_SECONDS:-30}" >"$fuzz_log" 2>&1; then
        echo "Fuzzing found nothing."
    else
        status=1
        echo "== Fuzzing FAILED; its log follows"
        cat "$fuzz_log"
    fi

    for summary in "${summaries[@]}"; do
        name="${summary%%|*}"
        log="${summary#*|}"
        echo
        echo "== $name"
        # From CTest's closing line ("100% tests passed, 0 tests failed out of N") to the end.
        sed -n '/tests passed, .* tests failed out of/,$p' "$log"
    done
    # Nothing a test wrote may be left in the checkout (a trash falling back to the working folder, say).
    if [ "$in_checkout" = yes ]; then
        checkout_after="$(git -C "$root" status --porcelain --untracked-files=all)"
        if [ "$checkout_after" != "$checkout_before" ]; then
            status=1
            echo
            echo "== The test run changed the checkout (git status --porcelain):"
            diff <(printf '%s\n' "$checkout_before") <(printf '%s\n' "$checkout_after") | sed -n 's/^> //p'
        fi
    fi
    exit "$status"
    ;;
esac
