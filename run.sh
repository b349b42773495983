#!/usr/bin/env bash
# Installs what is missing, builds netrel and starts its window.
set -euo pipefail
cd "$(dirname "$0")"

# Liberation Serif stands in for Times New Roman (same metrics, picked by fontconfig);
# DejaVu covers the Cyrillic captions. rsvg-convert (librsvg2-bin) renders the icon's sizes.
bash scripts/ensure-packages.sh g++ make cmake libgtest-dev libbenchmark-dev qt6-base-dev libcli11-dev \
    qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgraphviz-dev \
    librsvg2-bin fonts-liberation fonts-dejavu-core

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target netrel
exec build/app/netrel
