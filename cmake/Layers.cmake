# The layers of src/ as the build sees them: a library's sources, and what
# links it, include its own headers and those of the libraries it links, and
# no other header of src/. An include that climbs a layer, or reaches a
# library not linked, does not compile.
#
# From the bottom: colour, core, files, pictures (pixmoor_pictures and
# pixmoor_pictures_gif), session, ui/logic, ui/toolkit, ui, app; the tool
# stands on session or pictures and below. Each library calls
# pixmoor_headers for its folder; the session's (pixmoor_session, folder
# session) links pictures, files, core and colour.

# pixmoor_headers(<target> <folder> [<header>...]): the headers of
# src/<folder> (all of them, or those named) are included as
# "<folder>/<name>.h" through links in an include folder of the target's own
# in the build tree.
function(pixmoor_headers target folder)
  set(source ${PROJECT_SOURCE_DIR}/src/${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(headers ${ARGN})
  if(NOT headers)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
  endif()
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS headers)
    file(CREATE_LINK ${source}/${header} ${root}/${folder}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
