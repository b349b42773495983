# The Debian package: `cpack -G DEB` in the build directory writes netrel_<version>_<arch>.deb,
# holding what `cmake --install` installs, under /usr. Its library dependencies are read from the
# binaries by dpkg-shlibdeps.

set(NETREL_MAINTAINER "netrel developers <netrel@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME netrel)
set(CPACK_PACKAGE_VENDOR "netrel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NETREL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's fonts: Liberation Serif stands in for Times New Roman, DejaVu covers Cyrillic; Qt's
# own dialogs in the user's language.
# The Python module inside the package is built for one version of Debian's Python.
if(NETREL_PYTHON_DEPENDS)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${NETREL_PYTHON_DEPENDS}")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
# The long description, after the summary line; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "netrel is a desktop tool for engineers who analyse networks whose links are
all unreliable. The user types an undirected graph into an adjacency-matrix
grid; netrel computes, for every pair of nodes, the length D of a shortest
path and the number C of distinct shortest paths, and for a link probability p
shows C*p^D, the leading term of the probability that the two nodes are
connected when p is small.

The package also holds netrel-cli, which runs the same computation for
scripts, reading the matrix from standard input, and the Python module netrel
(import netrel), which computes on networkx, python-igraph and numpy graphs.")

include(CPack)
