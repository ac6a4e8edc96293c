# Compiles through ccache where it is installed, so that a build folder made
# afresh (a clean clone, CI) recompiles only what changed since any earlier
# build on the machine. Paths under the source folder are hashed relative to
# it, so clones in other folders share the cache.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{QUILLOT_NO_CCACHE})
  find_program(QUILLOT_CCACHE ccache)
  if(QUILLOT_CCACHE)
    get_filename_component(quillot_source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
    set(quillot_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${quillot_source_root} CCACHE_NOHASHDIR=1
                         ${QUILLOT_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${quillot_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${quillot_launcher})
  endif()
endif()
