# What cmake --install puts where, in three components that the Debian
# packages follow: window (the program, its palette, desktop entry and
# icon), tool (pixmoor-tool) and dev (the firmware's reader headers and the
# CMake packages). Each program comes with its manual page.
include(GNUInstallDirs)

# Manual pages go in compressed, as Debian keeps them.
find_program(PIXMOOR_GZIP gzip REQUIRED)
function(pixmoor_install_manual page component)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page})
  set(packed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${PIXMOOR_GZIP} -9n -c ${source} > ${packed}
    DEPENDS ${source} VERBATIM)
  add_custom_target(pixmoor_manual_${component} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()

# Every package carries the licence text and the changelog where Debian
# looks for them.
set(packed_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${packed_changelog}
  COMMAND ${PIXMOOR_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/docs/changelog > ${packed_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/changelog VERBATIM)
add_custom_target(pixmoor_changelog ALL DEPENDS ${packed_changelog})
function(pixmoor_install_copyright component package)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/copyright ${packed_changelog}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()

if(PIXMOOR_WITH_UI)
  install(TARGETS pixmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT window)
  # The window reads this palette.bmp when the current folder has none; it
  # finds it from its own folder (bin/../share/pixmoor).
  install(FILES assets/palette.bmp DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmoor
          COMPONENT window)
  install(FILES assets/pixmoor.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
          COMPONENT window)
  # The entry names the installed paths, so it is made with the prefix the
  # install runs with (which --prefix may change after configuring).
  install(CODE "
    set(PIXMOOR_BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/assets/pixmoor.desktop.in\"
                   \"${PROJECT_BINARY_DIR}/pixmoor.desktop\" @ONLY)
  " COMPONENT window)
  install(FILES ${PROJECT_BINARY_DIR}/pixmoor.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT window)
  pixmoor_install_manual(pixmoor.1 window)
  pixmoor_install_copyright(window pixmoor)
endif()

install(TARGETS pixmoor-tool EXPORT PixmoorToolTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
pixmoor_install_manual(pixmoor-tool.1 tool)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pixmoor-tool.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME pixmoor-tool COMPONENT tool)
pixmoor_install_copyright(tool pixmoor-tool)

# The CMake packages for firmware projects, found apart: PixmoorTool (the
# tool, a program of the build machine, and pixmoor_add_sprites()),
# PixmoorBank (the reader, headers only, for the firmware's CPU) and Pixmoor,
# which finds both. Under share/, and their versions accepted whatever the
# CPU a build is for: none of them holds code of the firmware's CPU.
include(CMakePackageConfigHelpers)
function(pixmoor_install_package name)
  set(folder ${CMAKE_INSTALL_DATADIR}/cmake/${name})
  configure_package_config_file(cmake/${name}Config.cmake.in
    ${PROJECT_BINARY_DIR}/${name}Config.cmake INSTALL_DESTINATION ${folder})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/${name}ConfigVersion.cmake
    COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
  install(FILES ${PROJECT_BINARY_DIR}/${name}Config.cmake
          ${PROJECT_BINARY_DIR}/${name}ConfigVersion.cmake ${ARGN}
          DESTINATION ${folder} COMPONENT dev)
endfunction()
install(EXPORT PixmoorToolTargets NAMESPACE Pixmoor::
        DESTINATION ${CMAKE_INSTALL_DATADIR}/cmake/PixmoorTool COMPONENT dev)
pixmoor_install_package(PixmoorTool cmake/PixmoorSprites.cmake)
install(TARGETS pixmoor_bank_reader EXPORT PixmoorBankTargets COMPONENT dev)
install(EXPORT PixmoorBankTargets NAMESPACE Pixmoor::
        DESTINATION ${CMAKE_INSTALL_DATADIR}/cmake/PixmoorBank COMPONENT dev)
pixmoor_install_package(PixmoorBank)
pixmoor_install_package(Pixmoor)
pixmoor_install_copyright(dev pixmoor-dev)
