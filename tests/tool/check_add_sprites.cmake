# pixmoor_add_sprites as a project calls it, one call a case: a value with a
# ";" or a line end, a NAME that is no C name, a missing file, a picture as
# BANK or a bank as SHEET are refused when the project is configured, naming
# the option; values with spaces and shell characters reach the tool as one
# argument each, and the build writes C files that hold them; a bank that
# looks like the other format stops the build with the tool's reasons unless
# FORMAT_CHECK is OFF.
#
#   cmake -DTOOL=pixmoor-tool -DMODULE=PixmoorSprites.cmake -DWORK=folder
#         -DGENERATOR=Ninja -DMAKE_PROGRAM=ninja -DC_COMPILER=cc
#         -DRGB565_BANK=tiles.bin -P check_add_sprites.cmake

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
file(COPY "${RGB565_BANK}" DESTINATION "${art}")
cmake_path(GET RGB565_BANK FILENAME rgb565_name)
file(WRITE "${art}/names.txt" "0 DOT\n")
file(WRITE "${project}/uses.c" "#include \"tiny.h\"\nint uses(void) { return TINY_COUNT; }\n")
# The few declarations of LVGL 9 that the images use: enough to compile them
# here, where LVGL itself is not at hand (tests/lvgl draws them with it).
file(WRITE "${project}/lvgl.h" "#include <stdint.h>\n#define LVGL_VERSION_MAJOR 9\n"
  "#define LV_IMAGE_HEADER_MAGIC 0x19\n"
  "enum { LV_COLOR_FORMAT_RGB565 = 0x12, LV_COLOR_FORMAT_RGB565A8 = 0x14,\n"
  "       LV_COLOR_FORMAT_I1 = 0x07, LV_COLOR_FORMAT_I2, LV_COLOR_FORMAT_I4, LV_COLOR_FORMAT_I8 };\n"
  "typedef struct { uint32_t magic : 8, cf : 8, flags : 16, w : 16, h : 16, stride : 16, "
  "reserved_2 : 16; } lv_image_header_t;\n"
  "typedef struct { lv_image_header_t header; uint32_t data_size; const uint8_t* data; "
  "const void* reserved; const void* reserved_2; } lv_image_dsc_t;\n")

set(failures 0)
# Each case, one bracketed item so that its ";" stay in it: what must follow
# (the option refused, text the generated files hold after a build, or after
# a "!" text of the build's failure), then the call's arguments after TARGET. ${bank} and ${sheet} lie in a folder whose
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
  [[from tiny.bin|FORMAT rgb565 NAME tiny SHEET "${sheet}" COUNT 1 TRANSPARENT FF00FF]]
  [[NAME|FORMAT rgb565 NAME 9lives BANK "${bank}"]]
  [[BANK|FORMAT rgb565 NAME tiny BANK "${art}/missing.bin"]]
  [[BANK|FORMAT rgb565 NAME tiny BANK "${sheet}"]]
  [[BANK|FORMAT rgb565 NAME tiny BANK "${WORK}/tiny.spr"]]
  [[SHEET|FORMAT rgb565 NAME tiny SHEET "${bank}"]]
  [[SHEET|FORMAT rgb565 NAME tiny SHEET "${art}/missing.png"]]
  [[NAMES|FORMAT rgb565 NAME tiny BANK "${bank}" LVGL 9 NAMES "${art}/missing.txt"]]
  [[RANGE|FORMAT rgb565 NAME tiny BANK "${bank}" RANGE 1]]
  [[LVGL|FORMAT rgb565 NAME tiny BANK "${bank}" LVGL 7]]
  [[LAYOUT|FORMAT rgb565 NAME tiny BANK "${bank}" LVGL 9 LAYOUT packed]]
  [[tiny_DOT = 0|FORMAT argb1555 NAME tiny BANK "${bank}" LVGL 9 INDEXED RANGE 0 0
                  NAMES "${art}/names.txt"]]
  [[tiny_sprites[TINY_COUNT]|FORMAT argb1555 NAME tiny BANK "${rgb565}" FORMAT_CHECK OFF]]
  [[!read as ARGB1555, but its words look like RGB565|FORMAT argb1555 NAME tiny
                  BANK "${rgb565}"]])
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
    "set(art \"${art}\")\n"
    "set(bank \"${art}/tiny bank.bin\")\n"
    "set(sheet \"${art}/tiny sheet.png\")\n"
    "set(rgb565 \"${art}/${rgb565_name}\")\n"
    "add_library(uses STATIC uses.c)\n"
    "target_include_directories(uses PRIVATE \"${project}\")\n"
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
  if(expect MATCHES "^!(.*)")
    string(FIND "${log}" "${CMAKE_MATCH_1}" found)
    if(NOT configured EQUAL 0 OR built EQUAL 0 OR found EQUAL -1)
      message(SEND_ERROR "${call}\n  does not fail to build saying ${CMAKE_MATCH_1}:\n${log}")
      math(EXPR failures "${failures} + 1")
    endif()
    continue()
  endif()
  set(source "")
  foreach(made tiny.c tiny.h)
    if(EXISTS "${build}/pixmoor_sprites/${made}")
      file(READ "${build}/pixmoor_sprites/${made}" text)
      string(APPEND source "${text}")
    endif()
  endforeach()
  string(FIND "${source}" "${expect}" found)
  if(NOT configured EQUAL 0 OR NOT built EQUAL 0 OR found EQUAL -1)
    message(SEND_ERROR "${call}\n  does not build a tiny.c that holds ${expect}:\n${log}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} of the calls of pixmoor_add_sprites went wrong")
endif()
