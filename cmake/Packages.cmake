# Debian packages from the install components: pixmoor (the window),
# pixmoor-tool and pixmoor-dev (the firmware's reader and the CMake
# packages). Made in the build folder with: cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pixmoor)
set(CPACK_PACKAGE_VENDOR "The Pixmoor developers")
set(CPACK_PACKAGE_CONTACT "Pixmoor developers <pixmoor@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Dependencies come from the libraries the binaries link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
# Files and folders as Debian wants them whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME pixmoor)
set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION graphics)
set(CPACK_COMPONENT_WINDOW_DESCRIPTION
    "sprite bank editor for microcontroller displays
Pixmoor draws banks of 500 small colour sprites (up to 32 x 32 pixels) for
the STM32F7 Discovery board: paint on an enlarged grid, pick colours from a
palette, shift, flip, mirror and rotate sprites, preview animations, and
save the 16-bit RGB565 or ARGB1555 bank files the firmware reads.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME pixmoor-tool)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_TOOL_DESCRIPTION
    "command-line converter for Pixmoor sprite banks
pixmoor-tool reads and writes the bank files of the Pixmoor sprite editor
without a window: it reports on banks, converts between RGB565 and
ARGB1555, turns banks into PNG sheets and back, imports text sprite files
and writes C sources for firmware builds.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME pixmoor-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DEV_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "pixmoor-tool (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "firmware bank reader and CMake package for Pixmoor sprite banks
The C99 header pixmoor_bank.h reads Pixmoor banks on a microcontroller and
draws their sprites into 16-bit frames; pixmoor_link.h receives the live
link's updates from the editor into a bank in RAM. The CMake packages PixmoorBank (the
reader) and PixmoorTool (pixmoor_add_sprites(), which turns banks and PNG
sheets into C sources at build time with pixmoor-tool) are found apart, so
that a cross build takes the tool from the build machine; Pixmoor finds
both.")

set(components tool dev)
if(PIXMOOR_WITH_UI)
  list(PREPEND components window)
endif()
set(CPACK_COMPONENTS_ALL ${components})
include(CPack)
