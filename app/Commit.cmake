# Writes the header that names the commit the game is built from (--version), at every build, touching it
# only when the commit changed so that nothing else rebuilds. Run as: cmake -DSOURCE=DIR -DOUT=FILE -P Commit.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND git -C "${SOURCE}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown: not built from a git checkout")
endif()
file(CONFIGURE OUTPUT "${OUT}" CONTENT "#pragma once\n#define MERGEFALL_COMMIT \"@commit@\"\n" @ONLY)
