# Installation in the usual layout (bin/lexorama, share/lexorama for the assets, the desktop entry,
# the icon in the hicolor theme, the AppStream metainfo, the Debian docs) and the .deb of
# `make package` through CPack, whose dependencies come from the shared libraries the game links.
include(GNUInstallDirs)
set(LEXO_APP_ID io.github.lexorama.Lexorama)
set(LEXO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS lexorama RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${LEXO_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lexorama PATTERN README.md EXCLUDE)
install(DIRECTORY ${LEXO_GENERATED_DIR}/sounds DESTINATION ${CMAKE_INSTALL_DATADIR}/lexorama)
install(FILES ${LEXO_PACKAGING_DIR}/${LEXO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LEXO_PACKAGING_DIR}/${LEXO_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${LEXO_PACKAGING_DIR}/${LEXO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian keeps games in /usr/games: a link there names the same program.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ../bin/lexorama ${CMAKE_BINARY_DIR}/packaging/lexorama SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/lexorama DESTINATION games)

# Debian wants the copyright and a compressed changelog in the package's doc folder.
set(LEXO_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${LEXO_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${LEXO_PACKAGING_DIR}/changelog > ${LEXO_CHANGELOG_GZ}
  DEPENDS ${LEXO_PACKAGING_DIR}/changelog
  VERBATIM)
set(LEXO_MANPAGE_GZ ${CMAKE_BINARY_DIR}/packaging/lexorama.6.gz)
add_custom_command(OUTPUT ${LEXO_MANPAGE_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${LEXO_PACKAGING_DIR}/lexorama.6 > ${LEXO_MANPAGE_GZ}
  DEPENDS ${LEXO_PACKAGING_DIR}/lexorama.6
  VERBATIM)
add_custom_target(lexo_package_docs ALL DEPENDS ${LEXO_CHANGELOG_GZ} ${LEXO_MANPAGE_GZ})
install(FILES ${LEXO_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${LEXO_PACKAGING_DIR}/copyright ${LEXO_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lexorama)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexorama)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "The Lexorama developers")
set(CPACK_PACKAGE_CONTACT "The Lexorama developers <games@lexorama.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word puzzle game: trace words through a wheel of letters")
set(CPACK_PACKAGE_DESCRIPTION "Lexorama is a calm word puzzle. Slide through the letters of the wheel to
form words and fill the grid of hidden words above it; extra words earn a coin
bonus and hints show a letter. 250 chapters of five levels, word meanings from
WordNet, keyboard play and accessibility settings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time (dlopen) rather than linked, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libnotify4, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/lexorama/lexorama")
include(CPack)
