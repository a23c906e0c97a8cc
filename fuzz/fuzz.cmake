# Fuzz targets. Each target's LLVMFuzzerTestOneInput is built twice:
#  - always, into a replay program (fuzz/ReplayMain.cpp) that ctest runs over the target's committed
#    corpus in fuzz/corpus/<target>, so any build (gcc included) shakes the files that once mattered;
#  - with MERGEFALL_FUZZ=ON (clang: ./check and tools/fuzz), into a libFuzzer program fuzz_<target>;
#    the target fuzz_programs builds them all.
# An entry is name:source, or name:source:library for a target that links a library other than the game.
set(MERGEFALL_FUZZ_TARGETS save_file:SaveFileFuzz settings:SettingsFuzz localization:LocalizationFuzz
    app_settings:AppSettingsFuzz script:ScriptFuzz games_service:GamesServiceFuzz command_line:CommandLineFuzz
    server_request:ServerRequestFuzz:server_core)
option(MERGEFALL_FUZZ "Build the libFuzzer programs (needs clang)" OFF)
if(MERGEFALL_FUZZ)
  add_custom_target(fuzz_programs)
endif()

foreach(entry IN LISTS MERGEFALL_FUZZ_TARGETS)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 source)
  set(library game)
  list(LENGTH parts fields)
  if(fields GREATER 2)
    list(GET parts 2 library)
  endif()
  if(BUILD_TESTING)
    add_executable(fuzz_replay_${name} fuzz/ReplayMain.cpp fuzz/${source}.cpp)
    target_link_libraries(fuzz_replay_${name} PRIVATE ${library})
    mergefall_warnings(fuzz_replay_${name})
    add_test(NAME fuzz_replay_${name} COMMAND fuzz_replay_${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
  if(MERGEFALL_FUZZ)
    add_executable(fuzz_${name} fuzz/${source}.cpp)
    target_link_libraries(fuzz_${name} PRIVATE ${library})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    mergefall_warnings(fuzz_${name})
    add_dependencies(fuzz_programs fuzz_${name})
  endif()
endforeach()
