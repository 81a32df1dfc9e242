# pixmoor_add_sprites(TARGET target BANK file.bin FORMAT argb1555|rgb565 NAME name
#                     [LAYOUT padded|packed] [BYTE_ORDER le|be]
#                     [SECTION section] [ALIGN bytes])
#
# Runs "pixmoor-tool to-c" at build time, again whenever the bank changes,
# and adds name.c and name.h to target, with their folder on its include
# path: the target's sources write #include "name.h". A relative BANK is
# taken from the current source folder.
function(pixmoor_add_sprites)
  cmake_parse_arguments(PARSE_ARGV 0 S ""
    "TARGET;BANK;FORMAT;NAME;LAYOUT;BYTE_ORDER;SECTION;ALIGN" "")
  if(S_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pixmoor_add_sprites: unknown arguments ${S_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required TARGET BANK FORMAT NAME)
    if(NOT S_${required})
      message(FATAL_ERROR "pixmoor_add_sprites: ${required} is missing")
    endif()
  endforeach()
  if(NOT TARGET ${S_TARGET})
    message(FATAL_ERROR "pixmoor_add_sprites: ${S_TARGET} is no target")
  endif()

  cmake_path(ABSOLUTE_PATH S_BANK BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
             OUTPUT_VARIABLE bank)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/pixmoor_sprites")
  set(stem "${folder}/${S_NAME}")
  set(options --format ${S_FORMAT} --name ${S_NAME})
  foreach(option LAYOUT BYTE_ORDER SECTION ALIGN)
    if(DEFINED S_${option})
      string(TOLOWER "${option}" name)
      string(REPLACE "_" "-" name "${name}")
      list(APPEND options --${name} ${S_${option}})
    endif()
  endforeach()

  add_custom_command(
    OUTPUT "${stem}.c" "${stem}.h"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "$<TARGET_FILE:Pixmoor::pixmoor-tool>" to-c "${bank}" "${stem}" ${options}
    DEPENDS "${bank}" "$<TARGET_FILE:Pixmoor::pixmoor-tool>"
    COMMENT "Sprites ${S_NAME} from ${S_BANK}"
    VERBATIM)
  target_sources(${S_TARGET} PRIVATE "${stem}.c" "${stem}.h")
  target_include_directories(${S_TARGET} PRIVATE "${folder}")
endfunction()
