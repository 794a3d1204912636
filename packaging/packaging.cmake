# Install rules, in the games layout: programs in <prefix>/games, the answer catalogues
# in <prefix>/share/games/mozaran. debian/ builds the package from these rules.
include(GNUInstallDirs)

set(MOZARAN_GAMES_DIR games)
set(MOZARAN_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/games/mozaran)
set(MOZARAN_ICON_SIZES 16 22 24 32 48 64 128 256)
option(MOZARAN_ICONS "Render the PNG icons for installing (needs rsvg-convert)" ON)

if(TARGET virudu32)
  install(TARGETS virudu32 RUNTIME DESTINATION ${MOZARAN_GAMES_DIR})
  # Two launchers from one script: build/mozaran starts this build with its own catalogues,
  # and the installed one the installed program.
  set(launcher_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(PROGRAM $<TARGET_FILE:virudu32>)
  set(CATALOGUE_DIR ${PROJECT_BINARY_DIR}/catalogue)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/mozaran.in ${PROJECT_BINARY_DIR}/mozaran.in @ONLY)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/mozaran INPUT ${PROJECT_BINARY_DIR}/mozaran.in
       FILE_PERMISSIONS ${launcher_permissions})
  set(PROGRAM ${CMAKE_INSTALL_PREFIX}/${MOZARAN_GAMES_DIR}/virudu32)
  set(CATALOGUE_DIR ${CMAKE_INSTALL_PREFIX}/${MOZARAN_SHARE_DIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/mozaran.in ${PROJECT_BINARY_DIR}/packaging/install/mozaran @ONLY
                 FILE_PERMISSIONS ${launcher_permissions})
  install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/install/mozaran DESTINATION ${MOZARAN_GAMES_DIR})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/mozaran.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The manual pages and the AppStream file carry the version and the date of the release.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/org.example.mozaran.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/org.example.mozaran.metainfo.xml @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/mozaran.6.in ${PROJECT_BINARY_DIR}/packaging/mozaran.6 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/org.example.mozaran.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/mozaran.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/mozaran.6 ${CMAKE_CURRENT_LIST_DIR}/virudu32.6
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

  # Desktops pick a bitmap of the exact size before scaling the SVG; the build renders them.
  if(MOZARAN_ICONS)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    set(icon_files)
    foreach(size ${MOZARAN_ICON_SIZES})
      set(png ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}/mozaran.png)
      add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_CURRENT_LIST_DIR}/mozaran.svg
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/mozaran.svg
        VERBATIM)
      list(APPEND icon_files ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(icons ALL DEPENDS ${icon_files})
  endif()
endif()

if(TARGET virudu32-play)
  install(TARGETS virudu32-play RUNTIME DESTINATION ${MOZARAN_GAMES_DIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/virudu32-play.6.in ${PROJECT_BINARY_DIR}/packaging/virudu32-play.6 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/virudu32-play.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# The game finds the rectangles' catalogues here, from its own place (../share/games/mozaran).
install(DIRECTORY ${PROJECT_BINARY_DIR}/catalogue/ DESTINATION ${MOZARAN_SHARE_DIR}
        FILES_MATCHING PATTERN "ZUZ88_*.DAT" PATTERN "RECT*.DAT")
