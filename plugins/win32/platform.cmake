# 32-bit Windows (cross-built with mingw-w64): the plug-ins bind borlndmm.dll,
# the memory manager of their host, at load; export the seven functions under
# their plain names with the standard calling convention; and carry their
# description as string resource 65520 where the text is a resource.
# The host is 32-bit (cmake/mingw-i686.cmake); a 64-bit build (the tests'
# stand-in where 32-bit programs cannot run) keeps the records' field order
# with 64-bit pointers.
enable_language(RC)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(QSX_EXPORTS_DEF "${CMAKE_CURRENT_LIST_DIR}/exports.def")
else()
  set(QSX_EXPORTS_DEF "${CMAKE_CURRENT_LIST_DIR}/exports_x64.def")
endif()

set(QSX_PLATFORM_SOURCES "${CMAKE_CURRENT_LIST_DIR}/shared_memory_win32.cpp")

function(qsx_platform_common target)
  target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN UNICODE _UNICODE)
endfunction()

function(qsx_platform_plugin target description_source from_resource)
  set(win32 "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  if(from_resource)
    string(REGEX REPLACE "^qsx_" "" dir "${target}")
    target_sources(${target} PRIVATE "${win32}/description_resource.cpp" "${win32}/${dir}.rc")
    target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN UNICODE _UNICODE)
  else()
    target_sources(${target} PRIVATE "${description_source}")
  endif()
  target_sources(${target} PRIVATE "${QSX_EXPORTS_DEF}")
  # Plain export names, no import library: a host finds the functions by
  # name with GetProcAddress.
  target_link_options(${target} PRIVATE "LINKER:--kill-at" "LINKER:--no-insert-timestamp")
  set_target_properties(${target} PROPERTIES
    IMPORT_PREFIX "" IMPORT_SUFFIX ".lib"
    ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/import-libraries")
endfunction()
