#!/usr/bin/env bash
# Installs the build into a fresh prefix, as `cmake --install` does for a package.
# Usage: install_into.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1 prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
echo "installed into $prefix"
