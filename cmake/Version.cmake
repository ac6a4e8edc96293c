# The version lives in project() of the top CMakeLists.txt only. Programs
# read it from a generated header (link quillot_version, include
# "QuillotVersion.h"); the package takes it from PROJECT_VERSION.
configure_file("${CMAKE_CURRENT_LIST_DIR}/QuillotVersion.h.in"
               "${PROJECT_BINARY_DIR}/generated/QuillotVersion.h" @ONLY)
add_library(quillot_version INTERFACE)
target_include_directories(quillot_version INTERFACE "${PROJECT_BINARY_DIR}/generated")

# The day the version above was released: the AppStream release entry and
# the Debian change log carry it.
set(QUILLOT_RELEASE_DATE "2026-12-15")
