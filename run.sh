#!/usr/bin/env bash
# Installs what is missing, builds netrel and starts its window.
set -euo pipefail
cd "$(dirname "$0")"

# The tests and benchmarks are configured too (their libraries are found even when only the
# window is built).
source scripts/build-packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target netrel
exec build/app/netrel
