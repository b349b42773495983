#!/usr/bin/env bash
# Installs what is missing, builds netrel and writes its Debian package,
# build-package/netrel_<version>_<arch>.deb, for `apt-get install ./build-package/netrel_*.deb`.
set -euo pipefail
cd "$(dirname "$0")"

# dpkg-dev and file: dpkg-shlibdeps reads the package's dependencies from the binaries.
source scripts/build-packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" dpkg-dev file

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DNETREL_BUILD_TESTS=OFF \
    -DNETREL_BUILD_BENCHMARKS=OFF
cmake --build build-package -j"$(nproc)"
rm -f build-package/netrel_*.deb
(cd build-package && cpack -G DEB)
ls build-package/netrel_*.deb
