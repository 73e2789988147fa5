# Configures the project once for each kind of build, in a scratch folder, and checks whether
# warnings are errors there: in our own builds (no type given, Debug) they are; in a build of
# another type (Release, a packager's None) they are only shown, so a new compiler's false
# warning cannot stop someone else's build.
#   cmake -DSOURCE=<project> -DSCRATCH=<folder> -P werror_default.cmake
set(types "<default>" Debug Release MinSizeRel None)
set(expected ON ON OFF OFF OFF)
foreach(i RANGE 4)
  list(GET types ${i} type)
  list(GET expected ${i} want)
  file(REMOVE_RECURSE ${SCRATCH})
  set(args -S ${SOURCE} -B ${SCRATCH} -DTH_BENCH=OFF)
  if(NOT type STREQUAL "<default>")
    list(APPEND args -DCMAKE_BUILD_TYPE=${type})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${args} RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "${type}: the configure failed: ${errors}")
  endif()
  file(STRINGS ${SCRATCH}/CMakeCache.txt line REGEX "^TH_WERROR:BOOL=")
  if(NOT line STREQUAL "TH_WERROR:BOOL=${want}")
    message(FATAL_ERROR "${type} build: ${line}, expected TH_WERROR ${want}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
