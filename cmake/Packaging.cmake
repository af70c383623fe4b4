# The Debian package: `cpack -G DEB` in the build folder writes ventaro_<version>_<arch>.deb
# with everything `cmake --install` puts under /usr. Its dependencies are worked out from the
# binaries by dpkg-shlibdeps (dpkg-dev). The desktop entry and the project file's MIME type need
# no maintainer scripts: shared-mime-info and desktop-file-utils update their caches through
# the dpkg triggers they hold on share/mime/packages and share/applications.
set(CPACK_PACKAGE_NAME ventaro)
set(CPACK_PACKAGE_VENDOR "The Ventaro team")
set(CPACK_PACKAGE_CONTACT "${VENTARO_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rectangular air-conditioning duct sizer")
# Lines of at most 80 columns, as Debian wants them in a package's description.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Ventaro sizes rectangular air-conditioning ductwork in metric units (L/s, mm,"
  "m/s, Pa/m): one duct at a time, by loss per metre, by velocity or under caps"
  "on both, with five alternative rectangles and the equivalent round duct. Its"
  "Project Solver draws a duct network on a grid, sizes every duct and adds up"
  "the pressure drop along a path. The command-line tool ventaro-cli prints the"
  "same results for scripts.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VENTARO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Folders 0755 and files 0644 whatever the builder's umask, as dpkg expects.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
