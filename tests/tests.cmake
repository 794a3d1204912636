# The all-answers tool run on the files the build made (tools/tools.cmake).
if(TARGET virudu32-catalogue)
  add_test(NAME catalogue_tool
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/catalogue_tool.sh
                   $<TARGET_FILE:virudu32-catalogue> ${PROJECT_BINARY_DIR}/catalogue)
  set_tests_properties(catalogue_tool PROPERTIES TIMEOUT 300)
endif()
# The tool's count of the classic rectangles (tests/tools/catalogue_count.sh).
if(TARGET virudu32-catalogue)
  add_test(NAME catalogue_count
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/catalogue_count.sh $<TARGET_FILE:virudu32-catalogue>)
  set_tests_properties(catalogue_count PROPERTIES TIMEOUT 60)
endif()
# The text front end as a program (tests/tools/play.sh).
if(TARGET virudu32-play)
  add_test(NAME play_tool COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/play.sh $<TARGET_FILE:virudu32-play>)
  set_tests_properties(play_tool PROPERTIES TIMEOUT 60)
  add_test(NAME play_rectangle COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/play_rectangle.sh
                                       $<TARGET_FILE:virudu32-play>)
  set_tests_properties(play_rectangle PROPERTIES TIMEOUT 60)
endif()

# The game's --help, --version and refused arguments, without a display.
if(TARGET virudu32)
  add_test(NAME command_line
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/command_line.sh $<TARGET_FILE:virudu32>
                   ${PROJECT_SOURCE_DIR}/debian/changelog)
  set_tests_properties(command_line PROPERTIES TIMEOUT 60)
endif()

# The install rules the Debian package is made from, installed into a scratch root.
if(TARGET virudu32)
  add_test(NAME install_layout
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_layout.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(install_layout PROPERTIES TIMEOUT 120)
endif()
