# Installing the program the way Linux programs are installed, and its Debian package.
#   bin/                          trellane-browser and its helper trellane-printimage
#   lib/trellane-browser/         the web engine module, found by the program's run path
#   share/trellane-browser/       the example projects
#   share/applications, share/mime/packages, share/icons/hicolor, share/man/man1
include(GNUInstallDirs)

install(TARGETS trellane-browser trellane-printimage RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program finds the module relative to its own folder, in the build tree as installed: its run
# path is the same in both, so installing leaves it as it is. (A run path that installing
# rewrites is padded with an empty entry, which would search the working folder.)
install(TARGETS trellane-web-engine LIBRARY DESTINATION ${TRELLANE_MODULE_DIR})
set_target_properties(trellane-browser PROPERTIES INSTALL_RPATH "$ORIGIN/${TRELLANE_MODULE_FROM_BIN}"
                      BUILD_WITH_INSTALL_RPATH ON)
# The image printer makes no web pages: no run path.
set_target_properties(trellane-printimage PROPERTIES SKIP_BUILD_RPATH ON)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples/" DESTINATION ${CMAKE_INSTALL_DATADIR}/trellane-browser/examples)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/trellane-browser.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/trellane-browser-mime.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME trellane-browser.xml)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/icons/trellane-browser.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 128)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/icons/trellane-browser-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME trellane-browser.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/packaging/trellane-browser.1" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trellane-browser)
set(CPACK_PACKAGE_VERSION 12.1.0)
set(CPACK_PACKAGE_CONTACT "trellane-browser maintainers <trellane-browser@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Run-time client of a panel system for plant and building automation")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The dependencies are the packages of the libraries the programs and the web engine module link
# (dpkg-shlibdeps), the web engine's helper process, which nothing links but every web page needs,
# and the HTTP, sound, speech, secret-store and signature libraries, which the program opens when
# first used instead of linking.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6webenginecore6-bin, libcurl4, libsdl2-2.0-0, libespeak-ng1, libsecret-1-0, libsodium23")
# The database page's ODBC driver and the fonts the demo's Japanese texts use.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsqliteodbc, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
