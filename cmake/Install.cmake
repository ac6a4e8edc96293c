# `cmake --install` on Linux: the two programs, the plug-ins with their
# allocator library in a folder of their own, and what a desktop expects
# of a program (menu entry, icons, AppStream metainfo, manual pages).
# Also what the Debian package needs in its doc folder.
if(NOT UNIX OR APPLE)
  return()
endif()
include(GNUInstallDirs)

# The plug-ins find libqsxmm.so next to themselves ($ORIGIN), so the folder
# can sit anywhere; lib/quillot is the program's private library folder.
set(QUILLOT_INSTALL_PLUGINDIR "lib/quillot/plugins" CACHE STRING
    "Folder under the prefix that receives the plug-ins and libqsxmm.so")
set(QUILLOT_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/quillot")

set(generated "${PROJECT_BINARY_DIR}/install")
set(linux "${PROJECT_SOURCE_DIR}/resources/linux")

if(TARGET quillot-export)
  install(TARGETS quillot-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(TARGET qsx_plugins)
  get_property(qsx_plugin_targets GLOBAL PROPERTY QSX_PLUGIN_TARGETS)
  # Shared objects that nothing executes: no execute bits.
  install(TARGETS qsxmm ${qsx_plugin_targets}
    LIBRARY DESTINATION ${QUILLOT_INSTALL_PLUGINDIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

# Manual pages, compressed as Debian ships them (-n: no name or time stamp
# in the file, so two builds give the same bytes).
set(man_pages quillot-export.1)
if(TARGET quillot)
  list(APPEND man_pages quillot.1)
endif()
set(compressed_pages "")
foreach(page IN LISTS man_pages)
  set(source "${PROJECT_SOURCE_DIR}/docs/man/${page}")
  set(output "${generated}/man/${page}.gz")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${generated}/man"
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh "${source}" "${output}"
    DEPENDS "${source}"
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND compressed_pages "${output}")
endforeach()
add_custom_target(quillot_man_pages ALL DEPENDS ${compressed_pages})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET quillot)
  install(TARGETS quillot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The desktop's name for the program: desktop entry, icon and metainfo.
  set(QUILLOT_APP_ID "org.quillot.quillot")
  configure_file("${linux}/quillot.desktop.in" "${generated}/${QUILLOT_APP_ID}.desktop" @ONLY)
  configure_file("${linux}/quillot.metainfo.xml.in"
                 "${generated}/${QUILLOT_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${generated}/${QUILLOT_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES "${generated}/${QUILLOT_APP_ID}.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

  # The program icon at the sizes we drew it, converted from our XPMs.
  find_program(QUILLOT_CONVERT NAMES convert convert-im6.q16 REQUIRED)
  set(icons "")
  foreach(size 16 32 48)
    set(source "${PROJECT_SOURCE_DIR}/resources/quillot${size}.xpm")
    set(output "${generated}/icons/${size}/${QUILLOT_APP_ID}.png")
    add_custom_command(OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${generated}/icons/${size}"
      # -strip: no time stamps, so the PNG depends on the picture alone.
      COMMAND ${QUILLOT_CONVERT} "${source}" -strip "PNG32:${output}"
      DEPENDS "${source}"
      COMMENT "Converting the ${size}x${size} program icon"
      VERBATIM)
    list(APPEND icons "${output}")
    install(FILES "${output}"
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(quillot_icons ALL DEPENDS ${icons})
endif()

# The doc folder Debian requires: copyright and the change log (a native
# package keeps it as changelog.gz).
set(QUILLOT_PACKAGE_MAINTAINER "Quillot developers <quillot@example.org>" CACHE STRING
    "Maintainer named in the Debian package and its change log")
execute_process(
  COMMAND date -u -R -d "${QUILLOT_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE QUILLOT_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
configure_file("${PROJECT_SOURCE_DIR}/resources/debian/changelog.in"
               "${generated}/changelog" @ONLY)
add_custom_command(OUTPUT "${generated}/changelog.gz"
  COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh "${generated}/changelog" "${generated}/changelog.gz"
  DEPENDS "${generated}/changelog"
  VERBATIM)
add_custom_target(quillot_changelog ALL DEPENDS "${generated}/changelog.gz")
install(FILES "${PROJECT_SOURCE_DIR}/resources/debian/copyright" "${generated}/changelog.gz"
        DESTINATION ${QUILLOT_DOCDIR})
