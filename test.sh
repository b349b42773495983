#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

# The desktop entry, the AppStream data and the manual pages are checked with their own
# validators: desktop-file-utils, appstream, and man-db with groff.
bash scripts/ensure-packages.sh g++ make cmake libgtest-dev libbenchmark-dev qt6-base-dev libcli11-dev \
    qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgraphviz-dev \
    librsvg2-bin xvfb xauth xdotool xclip x11-utils x11-apps fonts-liberation fonts-dejavu-core \
    locales desktop-file-utils appstream man-db groff-base clang libclang-rt-14-dev
# test-hardened.sh installs the same packages through this script.
[ "${1:-}" = "--install-only" ] && exit 0

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
