# pixmoor_add_sprites as a project calls it, one call a case: a value with a
# ";" or a line end is refused when the project is configured, naming its
# option; values with spaces and shell characters reach the tool as one
# argument each, and the build writes C files that hold them.
#
#   cmake -DTOOL=pixmoor-tool -DMODULE=PixmoorSprites.cmake -DWORK=folder
#         -DGENERATOR=Ninja -DMAKE_PROGRAM=ninja -DC_COMPILER=cc -P check_add_sprites.cmake

set(art "${WORK}/art & dir")
set(project "${WORK}/project")
set(build "${WORK}/build")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${art}" "${project}")
file(WRITE "${WORK}/tiny.spr" "2,2,0,0\nX \n X\n")
execute_process(
  COMMAND "${TOOL}" import-text "${WORK}/tiny.spr" --colours 2 "${art}/tiny bank.bin"
          --format argb1555
  COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(
  COMMAND "${TOOL}" to-png "${art}/tiny bank.bin" "${art}/tiny sheet.png" --format argb1555
  COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
file(WRITE "${project}/uses.c" "#include \"tiny.h\"\nint uses(void) { return tiny_sprites[0].width; }\n")

set(failures 0)
# Each case, one bracketed item so that its ";" stay in it: what must follow
# (the option refused, or text the C file holds after a build), then the
# call's arguments after TARGET. ${bank} and ${sheet} lie in a folder whose
# name holds a space and a "&".
foreach(row IN ITEMS
  [[SECTION|FORMAT rgb565 NAME tiny BANK "${bank}" SECTION ".qspi;--align;4096"]]
  [[SECTION|FORMAT rgb565 NAME tiny BANK "${bank}" SECTION ".qspi\n--align"]]
  [[NAME|FORMAT rgb565 NAME "tiny;--layout;packed" BANK "${bank}"]]
  [[KEY|FORMAT rgb565 NAME tiny BANK "${bank}" KEY "FF00FF;--section;.data"]]
  [[TRANSPARENT|FORMAT rgb565 NAME tiny SHEET "${sheet}" TRANSPARENT "FF00FF\r"]]
  [[BANK|FORMAT rgb565 NAME tiny BANK "${bank};--layout;packed"]]
  [[section("qspi$data")|FORMAT rgb565 NAME tiny BANK "${bank}" SECTION "qspi$data"]]
  [[from tiny bank.bin|FORMAT argb1555 NAME tiny BANK "${bank}" LAYOUT packed]]
  [[from tiny.bin|FORMAT rgb565 NAME tiny SHEET "${sheet}" COUNT 1 TRANSPARENT FF00FF]])
  string(FIND "${row}" "|" bar)
  string(SUBSTRING "${row}" 0 ${bar} expect)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${row}" ${bar} -1 call)
  file(WRITE "${project}/CMakeLists.txt"
    "cmake_minimum_required(VERSION 3.25)\n"
    "project(uses C)\n"
    "add_executable(Pixmoor::pixmoor-tool IMPORTED)\n"
    "set_target_properties(Pixmoor::pixmoor-tool PROPERTIES IMPORTED_LOCATION \"${TOOL}\")\n"
    "include(\"${MODULE}\")\n"
    "set(bank \"${art}/tiny bank.bin\")\n"
    "set(sheet \"${art}/tiny sheet.png\")\n"
    "add_library(uses STATIC uses.c)\n"
    "pixmoor_add_sprites(TARGET uses ${call})\n")
  file(REMOVE_RECURSE "${build}/pixmoor_sprites")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${project}" -B "${build}" -G "${GENERATOR}"
            "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_C_COMPILER=${C_COMPILER}"
    RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(expect MATCHES "^[A-Z_]+$")
    # CMake folds a long message, so the value may start on the next line.
    if(configured EQUAL 0 OR NOT log MATCHES "pixmoor_add_sprites: ${expect}[ \t\r\n]+\"")
      message(SEND_ERROR "${call}\n  is not refused naming ${expect}:\n${log}")
      math(EXPR failures "${failures} + 1")
    endif()
    continue()
  endif()
  set(built "")
  if(configured EQUAL 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
                    RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
  endif()
  set(source "")
  if(EXISTS "${build}/pixmoor_sprites/tiny.c")
    file(READ "${build}/pixmoor_sprites/tiny.c" source)
  endif()
  string(FIND "${source}" "${expect}" found)
  if(NOT configured EQUAL 0 OR NOT built EQUAL 0 OR found EQUAL -1)
    message(SEND_ERROR "${call}\n  does not build a tiny.c that holds ${expect}:\n${log}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} of the calls of pixmoor_add_sprites went wrong")
endif()
