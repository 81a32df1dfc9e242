# pixmoor_add_sprites(TARGET target NAME name FORMAT argb1555|rgb565
#                     BANK file.bin | SHEET file.png [CELL WxH] [COUNT n]
#                                       [TRANSPARENT RRGGBB|auto] [ALPHA_THRESHOLD a]
#                     [KEY RRGGBB] [LAYOUT padded|packed] [BYTE_ORDER le|be]
#                     [SECTION section] [ALIGN bytes]
#                     [HEADER_VARIABLE var] [SOURCE_VARIABLE var] [BANK_VARIABLE var])
#
# Runs "pixmoor-tool to-c" at build time, again whenever the bank changes,
# and adds name.c and name.h to target, with their folder on its include
# path: the target's sources write #include "name.h". A SHEET is first cut
# into the bank name.bin by "pixmoor-tool from-png" with CELL, COUNT,
# TRANSPARENT and ALPHA_THRESHOLD, again whenever the picture changes. KEY is
# the key colour of an RGB565 bank (NAME_TRANSPARENT_WORD); for a SHEET it is
# TRANSPARENT's colour unless given. Relative files are taken from the
# current source folder. The *_VARIABLE options name variables that receive
# the paths of the header, the C file and the bank (BANK itself, or the one
# made from SHEET).
# Each value reaches the tool as one argument; one that holds a ";" or a
# line end is refused.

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

function(pixmoor_add_sprites)
  set(values TARGET BANK SHEET FORMAT NAME LAYOUT BYTE_ORDER SECTION ALIGN CELL COUNT
             TRANSPARENT ALPHA_THRESHOLD KEY HEADER_VARIABLE SOURCE_VARIABLE BANK_VARIABLE)
  cmake_parse_arguments(PARSE_ARGV 0 S "" "${values}" "")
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
    set(source_name "${S_BANK}")
  endif()

  set(options --format "${S_FORMAT}" --name "${S_NAME}")
  _pixmoor_tool_options(options LAYOUT BYTE_ORDER SECTION ALIGN KEY)

  add_custom_command(
    OUTPUT "${stem}.c" "${stem}.h"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${tool}" to-c "${bank}" "${stem}" ${options}
    DEPENDS "${bank}" "${tool}"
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
