#!/usr/bin/env bash
# The Debian packages that building netrel and netrel-cli needs, in one place for every
# command that builds them. Sourced; sets BUILD_PACKAGES.
# - Qt 6 with SVG and Charts (Charts needs the OpenGL widgets' headers, which it does not pull
#   in); Graphviz, found through pkg-config; igraph (GraphML, GML, Pajek, DIMACS files), found
#   through pkg-config; CLI11 for the command line;
# - rsvg-convert (librsvg2-bin) renders the icon's sizes;
# - Liberation Serif stands in for Times New Roman (same metrics, picked by fontconfig), DejaVu
#   covers the Cyrillic captions;
# - the Python module: pybind11 and Debian's Python headers; its tests run under pytest against
#   networkx, python-igraph and numpy graphs;
# - Qt's own translations (qt6-translations-l10n) put its dialogs' texts in the user's language.
BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev qt6-svg-dev qt6-charts-dev
    libqt6opengl6-dev libgraphviz-dev libigraph-dev libcli11-dev librsvg2-bin fonts-liberation
    fonts-dejavu-core qt6-translations-l10n
    pybind11-dev python3-dev python3-pytest python3-networkx python3-numpy python3-igraph)
