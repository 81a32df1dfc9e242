# pixmoor_add_sprites(TARGET target NAME name FORMAT argb1555|rgb565
#                     BANK file.bin | SHEET file.png [CELL WxH] [COUNT n]
#                                       [TRANSPARENT RRGGBB|auto] [ALPHA_THRESHOLD a]
#                     [KEY RRGGBB] [LAYOUT padded|packed] [BYTE_ORDER le|be]
#                     [SECTION section] [ALIGN bytes]
#                     [LVGL 9|8] [INDEXED] [RANGE first last] [NAMES file]
#                     [FORMAT_CHECK ON|OFF]
#                     [HEADER_VARIABLE var] [SOURCE_VARIABLE var] [BANK_VARIABLE var])
#
# Runs "pixmoor-tool to-c" at build time (with LVGL, "pixmoor-tool to-lvgl"
# for that LVGL version, INDEXED as --indexed), again whenever the bank
# changes, and adds name.c and name.h to target, with their folder on its
# include path: the target's sources write #include "name.h". A SHEET is first
# cut into the bank name.bin by "pixmoor-tool from-png" with CELL, COUNT,
# TRANSPARENT and ALPHA_THRESHOLD, again whenever the picture changes. KEY is
# the key colour of an RGB565 bank (NAME_TRANSPARENT_WORD; for LVGL, the
# colour left out); for a SHEET it is TRANSPARENT's colour unless given.
# RANGE writes only the sprites first to last, NAMES adds the enum of a names
# file (lines "INDEX NAME"). A bank whose words the tool is sure are of the
# other format fails the build, unless FORMAT_CHECK is OFF. Relative files
# are taken from the current source folder. The *_VARIABLE options name
# variables that receive the paths of the header, the C file and the bank
# (BANK itself, or the one made from SHEET).
# Each value reaches the tool as one argument; one that holds a ";" or a
# line end is refused. So are, when the project is configured, a NAME that is
# not a C name, a BANK, SHEET or NAMES file that does not exist (unless
# another rule of the build makes it), a picture given as BANK and a file
# that is no PNG picture given as SHEET.

# Appends to the list `out` those of the options named after it that the
# call gave, as the tool's --lower-case-dashed options, each value one
# argument.
function(_pixmoor_tool_options out)
  set(options "${${out}}")
  foreach(option IN LISTS ARGN)
    if(DEFINED S_${option})
      string(TOLOWER "${option}" name)
      string(REPLACE "_" "-" name "${name}")
      list(APPEND options "--${name}" "${S_${option}}")
    endif()
  endforeach()
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

# What the first bytes of an existing file say it is: a picture's kind, a
# text sprite file, or nothing.
function(_pixmoor_file_kind file out)
  file(READ "${file}" head LIMIT 16 HEX)
  set(kind "")
  if(head MATCHES "^89504e470d0a1a0a")
    set(kind "a PNG picture")
  elseif(head MATCHES "^424d")
    set(kind "a BMP picture")
  elseif(head MATCHES "^474946383[79]61")
    set(kind "a GIF picture")
  elseif(head MATCHES "^ffd8ff")
    set(kind "a JPEG picture")
  else()
    file(STRINGS "${file}" first LIMIT_COUNT 1 LIMIT_INPUT 64)
    if(first MATCHES "^[ \t]*[0-9]+[ \t]*,[ \t]*[0-9]+[ \t]*,[ \t]*[0-9]+[ \t]*,[ \t]*[0-9]+")
      set(kind "a text sprite file")
    endif()
  endif()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# Refuses, naming the option, a file that does not exist and that no rule of
# the build makes.
function(_pixmoor_check_exists option file)
  get_source_file_property(made "${file}" GENERATED)
  if(NOT EXISTS "${file}" AND NOT made)
    message(FATAL_ERROR "pixmoor_add_sprites: ${option} \"${file}\" does not exist")
  endif()
endfunction()

function(pixmoor_add_sprites)
  set(values TARGET BANK SHEET FORMAT NAME LAYOUT BYTE_ORDER SECTION ALIGN CELL COUNT
             TRANSPARENT ALPHA_THRESHOLD KEY LVGL NAMES FORMAT_CHECK HEADER_VARIABLE
             SOURCE_VARIABLE BANK_VARIABLE)
  cmake_parse_arguments(PARSE_ARGV 0 S "INDEXED" "${values}" "RANGE")
  if(S_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pixmoor_add_sprites: unknown arguments ${S_UNPARSED_ARGUMENTS}")
  endif()
  # The tool's arguments travel as a CMake list, where a ";" would split a
  # value into arguments of their own and a line end would break the build's
  # command line.
  foreach(option IN LISTS values)
    if(DEFINED S_${option} AND S_${option} MATCHES "[;\r\n]")
      message(FATAL_ERROR "pixmoor_add_sprites: ${option} \"${S_${option}}\" holds a \";\" "
                          "or a line end; give one value")
    endif()
  endforeach()
  foreach(required TARGET FORMAT NAME)
    if(NOT S_${required})
      message(FATAL_ERROR "pixmoor_add_sprites: ${required} is missing")
    endif()
  endforeach()
  if(NOT S_NAME MATCHES "^[A-Za-z][A-Za-z0-9_]*$")
    message(FATAL_ERROR "pixmoor_add_sprites: NAME \"${S_NAME}\" is not a C name (a letter, "
                        "then letters, digits and _)")
  endif()
  if(NOT TARGET "${S_TARGET}")
    message(FATAL_ERROR "pixmoor_add_sprites: ${S_TARGET} is no target")
  endif()
  if((S_BANK AND S_SHEET) OR (NOT S_BANK AND NOT S_SHEET))
    message(FATAL_ERROR "pixmoor_add_sprites: give either BANK or SHEET")
  endif()
  if(S_BANK)
    foreach(option CELL COUNT TRANSPARENT ALPHA_THRESHOLD)
      if(DEFINED S_${option})
        message(FATAL_ERROR "pixmoor_add_sprites: ${option} is for a SHEET, not a BANK")
      endif()
    endforeach()
  endif()
  if(DEFINED S_LVGL)
    if(NOT S_LVGL MATCHES "^[89]$")
      message(FATAL_ERROR "pixmoor_add_sprites: LVGL \"${S_LVGL}\" is neither 9 nor 8")
    endif()
    foreach(option LAYOUT BYTE_ORDER SECTION ALIGN)
      if(DEFINED S_${option})
        message(FATAL_ERROR "pixmoor_add_sprites: ${option} \"${S_${option}}\" is for the C "
                            "files of to-c, not for LVGL images")
      endif()
    endforeach()
  elseif(S_INDEXED)
    message(FATAL_ERROR "pixmoor_add_sprites: INDEXED is for LVGL images; give LVGL 9 or 8")
  endif()
  if(DEFINED S_RANGE OR "RANGE" IN_LIST S_KEYWORDS_MISSING_VALUES)
    list(LENGTH S_RANGE range_length)
    if(NOT range_length EQUAL 2 OR NOT S_RANGE MATCHES "^[0-9]+;[0-9]+$")
      message(FATAL_ERROR "pixmoor_add_sprites: RANGE \"${S_RANGE}\" is not two sprite "
                          "numbers, first and last")
    endif()
    list(GET S_RANGE 0 range_first)
    list(GET S_RANGE 1 range_last)
  endif()
  string(TOUPPER "${S_FORMAT_CHECK}" format_check)
  if(DEFINED S_FORMAT_CHECK AND NOT format_check MATCHES "^(ON|OFF)$")
    message(FATAL_ERROR "pixmoor_add_sprites: FORMAT_CHECK \"${S_FORMAT_CHECK}\" is neither ON "
                        "nor OFF")
  endif()
  string(TOLOWER "${S_FORMAT}" format)
  if(DEFINED S_KEY AND NOT format STREQUAL "rgb565")
    message(FATAL_ERROR "pixmoor_add_sprites: KEY is for rgb565 banks; "
                        "an argb1555 bank marks its transparent pixels itself")
  endif()

  set(folder "${CMAKE_CURRENT_BINARY_DIR}/pixmoor_sprites")
  set(stem "${folder}/${S_NAME}")
  set(tool "$<TARGET_FILE:Pixmoor::pixmoor-tool>")

  if(S_SHEET)
    cmake_path(ABSOLUTE_PATH S_SHEET BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
               OUTPUT_VARIABLE sheet)
    _pixmoor_check_exists(SHEET "${sheet}")
    if(EXISTS "${sheet}")
      _pixmoor_file_kind("${sheet}" kind)
      if(NOT kind STREQUAL "a PNG picture")
        if(kind STREQUAL "")
          set(kind "no picture (a bank file is given as BANK)")
        endif()
        message(FATAL_ERROR "pixmoor_add_sprites: SHEET \"${S_SHEET}\" is ${kind}; a SHEET "
                            "is a PNG picture")
      endif()
    endif()
    set(bank "${stem}.bin")
    set(cut_options --format "${S_FORMAT}")
    _pixmoor_tool_options(cut_options CELL COUNT TRANSPARENT ALPHA_THRESHOLD)
    # An RGB565 bank keeps no transparency: its key is the colour the clear
    # pixels were given.
    if(format STREQUAL "rgb565" AND NOT DEFINED S_KEY AND DEFINED S_TRANSPARENT)
      string(TOLOWER "${S_TRANSPARENT}" transparent)
      if(transparent STREQUAL "auto")
        message(FATAL_ERROR "pixmoor_add_sprites: an rgb565 SHEET with TRANSPARENT auto "
                            "needs KEY, the colour the clear pixels take")
      endif()
      set(S_KEY "${S_TRANSPARENT}")
    endif()
    add_custom_command(
      OUTPUT "${bank}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
      COMMAND "${tool}" from-png "${sheet}" "${bank}" ${cut_options}
      DEPENDS "${sheet}" "${tool}"
      COMMENT "Bank ${S_NAME} from ${S_SHEET}"
      VERBATIM)
    set(source_name "${S_SHEET}")
  else()
    cmake_path(ABSOLUTE_PATH S_BANK BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
               OUTPUT_VARIABLE bank)
    _pixmoor_check_exists(BANK "${bank}")
    if(EXISTS "${bank}")
      _pixmoor_file_kind("${bank}" kind)
      if(kind MATCHES "picture")
        message(FATAL_ERROR "pixmoor_add_sprites: BANK \"${S_BANK}\" is ${kind}, not a bank "
                            "file; give a PNG picture as SHEET")
      elseif(kind)
        message(FATAL_ERROR "pixmoor_add_sprites: BANK \"${S_BANK}\" is ${kind}, not a bank "
                            "file; pixmoor-tool import-text makes a bank of it")
      endif()
    endif()
    set(source_name "${S_BANK}")
  endif()

  set(options --format "${S_FORMAT}" --name "${S_NAME}")
  _pixmoor_tool_options(options LAYOUT BYTE_ORDER SECTION ALIGN KEY LVGL)
  set(command to-c)
  if(DEFINED S_LVGL)
    set(command to-lvgl)
  endif()
  if(S_INDEXED)
    list(APPEND options --indexed)
  endif()
  if(DEFINED range_first)
    list(APPEND options --from "${range_first}" --to "${range_last}")
  endif()
  set(names "")
  if(DEFINED S_NAMES)
    cmake_path(ABSOLUTE_PATH S_NAMES BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
               OUTPUT_VARIABLE names)
    _pixmoor_check_exists(NAMES "${names}")
    list(APPEND options --names "${names}")
  endif()
  # The build stops on a bank that looks like the other format, with the
  # tool's reasons, unless told otherwise.
  if(format_check STREQUAL "OFF")
    list(APPEND options --format-check off)
  else()
    list(APPEND options --format-check error)
  endif()

  add_custom_command(
    OUTPUT "${stem}.c" "${stem}.h"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${tool}" ${command} "${bank}" "${stem}" ${options}
    DEPENDS "${bank}" "${tool}" ${names}
    COMMENT "Sprites ${S_NAME} from ${source_name}"
    VERBATIM)
  target_sources("${S_TARGET}" PRIVATE "${stem}.c" "${stem}.h")
  target_include_directories("${S_TARGET}" PRIVATE "${folder}")

  if(S_HEADER_VARIABLE)
    set(${S_HEADER_VARIABLE} "${stem}.h" PARENT_SCOPE)
  endif()
  if(S_SOURCE_VARIABLE)
    set(${S_SOURCE_VARIABLE} "${stem}.c" PARENT_SCOPE)
  endif()
  if(S_BANK_VARIABLE)
    set(${S_BANK_VARIABLE} "${bank}" PARENT_SCOPE)
  endif()
endfunction()
