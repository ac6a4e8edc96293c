# CPack: a Debian package of what cmake/Install.cmake installs, named
# quillot_<version>_<arch>.deb (cd build && cpack). dpkg-shlibdeps works out
# the dependencies from the binaries.
if(NOT UNIX OR APPLE)
  return()
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quillot")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${QUILLOT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "viewer and exporter for the maps of two Game Boy Color cartridges")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "quillot")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
# Modes as Debian expects them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLOT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Quillot looks inside the Game Boy Color cartridge images titled
ZELDA NAYRU (the Ages variant) and ZELDA DIN (the Seasons variant) and
gets their maps out as pictures.
.
The desktop program walks the rooms of each plane and inspects areas,
palettes, graphics sets and tilesets; quillot-export writes tilesets, rooms,
whole planes and minimaps as PNG files from the command line.
.
The package also holds six string plug-ins for a ROM text-translation host,
with their shared memory manager, in /usr/${QUILLOT_INSTALL_PLUGINDIR}.")
# The plug-ins' libqsxmm.so is found through their run path ($ORIGIN).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
