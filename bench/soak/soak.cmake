# The soak runner (bench/soak/SoakRunner.cpp) that tools/soak drives, and the short soaks of ./check.
add_executable(mergefall_soak bench/soak/SoakRunner.cpp)
target_link_libraries(mergefall_soak PRIVATE game)
set_target_properties(mergefall_soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
mergefall_warnings(mergefall_soak)
if(BUILD_TESTING)
  add_test(NAME soak_short COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/soak 20 --modes domino,number --build ${CMAKE_BINARY_DIR})
  # A classic game draws its screen and lasts minutes under the sanitizers: a few, side by side.
  add_test(NAME soak_short_classic COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/soak 3 --modes classic --jobs 3
                                           --build ${CMAKE_BINARY_DIR})
  set_tests_properties(soak_short soak_short_classic PROPERTIES TIMEOUT 1800)
endif()
