#!/usr/bin/env bash
# Builds netrel-cli and compares it with networkx (Debian's package, for the system's python).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/ensure-packages.sh g++ make cmake libgtest-dev libbenchmark-dev qt6-base-dev \
    python3-networkx
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target netrel-cli >/dev/null
exec /usr/bin/python3 bench/cli/versus_networkx.py --cli build/cli/netrel-cli "$@"
