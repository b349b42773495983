#!/usr/bin/env bash
# Builds netrel-cli and compares its large-graph mode with networkx and igraph (Debian's
# packages, for the system's python).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/build-packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev \
    python3-networkx python3-igraph time
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target netrel-cli >/dev/null
exec /usr/bin/python3 bench/cli/large_versus_tools.py --cli build/cli/netrel-cli "$@"
