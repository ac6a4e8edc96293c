# Linux: the plug-ins share libqsxmm.so with their host, export only the
# seven interface functions and find libqsxmm.so next to themselves.

add_library(qsxmm SHARED qsxmm/qsxmm.c)
target_include_directories(qsxmm PUBLIC qsxmm)
set_target_properties(qsxmm PROPERTIES
  C_VISIBILITY_PRESET hidden
  LIBRARY_OUTPUT_DIRECTORY "${QSX_OUTPUT_DIR}")
# No version in the soname: every plug-in asks for exactly "libqsxmm.so".

set(QSX_PLATFORM_SOURCES "${CMAKE_CURRENT_LIST_DIR}/../common/shared_memory_linux.cpp")

function(qsx_platform_common target)
  target_link_libraries(${target} PRIVATE qsxmm)
endfunction()

function(qsx_platform_plugin target description_source from_resource)
  target_sources(${target} PRIVATE "${description_source}")
  target_link_libraries(${target} PRIVATE qsxmm)
  set(map "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/exports.map")
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}" "LINKER:--as-needed")
  # Sanitized builds leave the runtime's symbols to the program that loads them.
  if(NOT QUILLOT_SANITIZE AND NOT QUILLOT_FUZZ)
    target_link_options(${target} PRIVATE "LINKER:-z,defs")
  endif()
  set_target_properties(${target} PROPERTIES
    LINK_DEPENDS "${map}"
    BUILD_RPATH_USE_ORIGIN ON
    INSTALL_RPATH "\$ORIGIN")
endfunction()
