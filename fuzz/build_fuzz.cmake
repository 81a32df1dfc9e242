# Configures (the first time) and builds the fuzz targets in a build folder
# of their own, with whichever clang is installed:
#
#   cmake -DSOURCE=<repository> -DBUILD=<folder> [-DLAUNCHER=ccache] -P build_fuzz.cmake
#
# The targets land in <folder>/fuzz_<name>, where run_fuzz.sh runs them.
foreach(required SOURCE BUILD)
  if(NOT ${required})
    message(FATAL_ERROR "build_fuzz.cmake: give -D${required}=...")
  endif()
endforeach()

if(NOT EXISTS "${BUILD}/CMakeCache.txt")
  find_program(clang_cxx NAMES clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15
                                clang++-14)
  if(NOT clang_cxx)
    message(FATAL_ERROR "build_fuzz.cmake: no clang++ (scripts/deps.sh installs clang and "
                        "libclang-rt-14-dev)")
  endif()
  find_program(ninja NAMES ninja ninja-build)
  set(generator)
  if(ninja)
    set(generator -G Ninja)
  endif()
  set(launcher)
  if(LAUNCHER)
    set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} ${generator} ${launcher}
            -DCMAKE_CXX_COMPILER=${clang_cxx} -DCMAKE_BUILD_TYPE=Debug -DPIXMOOR_FUZZ=ON
            -DPIXMOOR_WITH_UI=OFF -DPIXMOOR_BUILD_TESTS=OFF -DPIXMOOR_BUILD_BENCH=OFF
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE "${BUILD}/CMakeCache.txt")
    message(FATAL_ERROR "build_fuzz.cmake: configuring ${BUILD} failed:\n${output}")
  endif()
endif()

# Two jobs: the machine is shared.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target fuzz_targets -j 2
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "build_fuzz.cmake: building the fuzz targets in ${BUILD} failed")
endif()
