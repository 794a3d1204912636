# Install layout and the Debian package. The launcher prepares the player's working directory.
include(GNUInstallDirs)

set(MOZARAN_LIBEXEC_DIR lib/mozaran)
set(MOZARAN_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/mozaran)

if(TARGET virudu32)
  install(TARGETS virudu32 RUNTIME DESTINATION ${MOZARAN_LIBEXEC_DIR})
  set(PROGRAM ${CMAKE_INSTALL_PREFIX}/${MOZARAN_LIBEXEC_DIR}/virudu32)
  set(CATALOGUE_DIR ${CMAKE_INSTALL_PREFIX}/${MOZARAN_SHARE_DIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/mozaran.in ${PROJECT_BINARY_DIR}/packaging/mozaran @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/mozaran DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/mozaran.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/mozaran.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(DIRECTORY ${PROJECT_BINARY_DIR}/catalogue/ DESTINATION ${MOZARAN_SHARE_DIR}
        FILES_MATCHING PATTERN "ZUZ88_*.DAT")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mozaran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Mozaran developers <mozaran@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese pentomino puzzle around a 2x2 block")
set(CPACK_PACKAGE_DESCRIPTION "Cover an 8x8 board holding a 2x2 block with the twelve pentominoes; save finished boards, browse the catalogue of all answers and let the analysis complete a partial board.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Libraries come from shlibdeps; these are loaded at run time and so are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-mincho, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
include(CPack)
