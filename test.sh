#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

# The desktop entry, the AppStream data and the manual pages are checked with their own
# validators: desktop-file-utils, appstream, and man-db with groff. The X smoke test runs the
# window under openbox, a window manager, and reads its stacking with xprop (x11-utils). The
# sanitizer build needs clang's runtime and llvm-symbolizer (package llvm), without which the
# leak reports carry no function names and the suppressions cannot match them.
source scripts/build-packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev \
    xvfb xauth openbox xdotool xclip x11-utils x11-apps locales desktop-file-utils appstream \
    man-db groff-base clang libclang-rt-14-dev llvm
# test-hardened.sh installs the same packages through this script.
[ "${1:-}" = "--install-only" ] && exit 0

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
