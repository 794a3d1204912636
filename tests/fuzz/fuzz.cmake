# libFuzzer targets over the readers of outside bytes (clang only).
# The core, setup, files and game sources are compiled again here with the
# fuzzer's coverage and the address and undefined-behaviour checks, so a
# finding inside a reader is caught where it happens. (The duplicate scan
# takes its mirror rule from the setup tables; the command reader of
# virudu32-play lives in the game layer.)
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "MOZARAN_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

set(MOZARAN_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

file(GLOB mozaran_fuzz_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/core/*.cpp ${PROJECT_SOURCE_DIR}/files/*.cpp
  ${PROJECT_SOURCE_DIR}/setup/*.cpp ${PROJECT_SOURCE_DIR}/game/*.cpp)
add_library(mozaran_fuzz_readers STATIC ${mozaran_fuzz_sources})
mozaran_layer_root(core fuzz_core_root)
mozaran_layer_root(setup fuzz_setup_root)
mozaran_layer_root(files fuzz_files_root)
mozaran_layer_root(game fuzz_game_root)
mozaran_layer_root(tests fuzz_tests_root)
target_include_directories(mozaran_fuzz_readers PUBLIC ${fuzz_core_root} ${fuzz_setup_root} ${fuzz_files_root}
                           ${fuzz_game_root})
target_compile_options(mozaran_fuzz_readers PRIVATE -fsanitize=fuzzer-no-link ${MOZARAN_FUZZ_SANITIZERS})

foreach(target fuzz_profile fuzz_answer_records fuzz_all_answers fuzz_play_commands fuzz_kept_board)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer ${MOZARAN_FUZZ_SANITIZERS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer ${MOZARAN_FUZZ_SANITIZERS})
  target_link_libraries(${target} PRIVATE mozaran_fuzz_readers)
  target_include_directories(${target} PRIVATE ${fuzz_tests_root})
endforeach()

# Writes the seed corpora with the game's own writers (run by hand; the seeds are kept in the tree).
add_executable(fuzz_make_seeds ${CMAKE_CURRENT_LIST_DIR}/make_seeds.cpp)
target_compile_options(fuzz_make_seeds PRIVATE ${MOZARAN_FUZZ_SANITIZERS})
target_link_options(fuzz_make_seeds PRIVATE -fsanitize=fuzzer-no-link ${MOZARAN_FUZZ_SANITIZERS})
target_link_libraries(fuzz_make_seeds PRIVATE mozaran_fuzz_readers)
