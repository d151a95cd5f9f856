# Installs the native Linux program as desktop environments look for it, and packages it as a
# .deb (cpack -G DEB) whose dependencies dpkg-shlibdeps reads from the executable.
include(GNUInstallDirs)

install(TARGETS sotomin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/resources/sotomin.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon is 32 x 32 pixels.
install(FILES ${PROJECT_SOURCE_DIR}/app/resources/sotomin.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sotomin)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hexagonal mine-clearing game")
set(CPACK_PACKAGE_DESCRIPTION "Сотомин is a mine-clearing game on a large hexagon of small \
hexagonal cells, with a Russian user interface: open the safe cells, flag the mines, and open \
the neighbours of a cell at once when its flags are all set.")
set(CPACK_PACKAGE_CONTACT "Sotomin developers <sotomin@example.org>" CACHE STRING
  "The maintainer named in the package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/sotomin/sotomin")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no shared-library dependency names: Qt's X11 platform plugin, loaded at run time, and a
# sans face with the Cyrillic letters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
