#!/usr/bin/env bash
# Installs what is missing, builds netrel and starts its window. With --build-only it builds
# the window and starts nothing. BUILD_DIR names the build folder (build by default).
set -euo pipefail
cd "$(dirname "$0")"
build_dir=${BUILD_DIR:-build}

# The tests and benchmarks are configured too (their libraries are found even when only the
# window is built).
source scripts/build-packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j"$(nproc)" --target netrel
[ "${1:-}" = "--build-only" ] && exit 0
exec "$build_dir"/app/netrel
