# The ten all-answers files and the four rectangles' catalogues are made by the
# build, into build/catalogue. The launcher copies the all-answers files to the
# player's directory; the game reads the rectangles' where they are.
set(MOZARAN_CATALOGUE_DIR ${PROJECT_BINARY_DIR}/catalogue)
set(catalogue_files)
foreach(n 01 02 03 04 05 06 07 08 09 10)
  list(APPEND catalogue_files ${MOZARAN_CATALOGUE_DIR}/ZUZ88_${n}.DAT)
endforeach()
foreach(r 6X10 5X12 4X15 3X20)
  list(APPEND catalogue_files ${MOZARAN_CATALOGUE_DIR}/RECT${r}.DAT)
endforeach()
add_custom_command(
  OUTPUT ${catalogue_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MOZARAN_CATALOGUE_DIR}
  COMMAND virudu32-catalogue write ${MOZARAN_CATALOGUE_DIR}
  DEPENDS virudu32-catalogue
  COMMENT "Writing the all-answers files into ${MOZARAN_CATALOGUE_DIR}"
  VERBATIM)
add_custom_target(catalogue ALL DEPENDS ${catalogue_files})
