# The soak runner (bench/soak/SoakRunner.cpp) that tools/soak drives, and the short soak of ./check.
add_executable(mergefall_soak bench/soak/SoakRunner.cpp)
target_link_libraries(mergefall_soak PRIVATE game)
set_target_properties(mergefall_soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
mergefall_warnings(mergefall_soak)
if(BUILD_TESTING)
  add_test(NAME soak_short COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/soak 20 --build ${CMAKE_BINARY_DIR})
  set_tests_properties(soak_short PROPERTIES TIMEOUT 1800)
endif()
