# quillot_include_root(<target> <folder>...): the target's PUBLIC include
# root holds its own folders only (paths from the top of the tree, e.g.
# model or tools/cartbuilder), so "model/GameData.h" resolves for every
# target that links quillot_model and "views/..." for none that does not
# link quillot_views. The root is a folder of the build tree with a link to
# each source folder. Where the file system makes no links (Windows without
# developer mode) the root is the whole tree, as before, and only
# tools/check-layers.sh keeps the layers apart.
function(quillot_include_root target)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${target}")
  foreach(folder IN LISTS ARGN)
    set(source "${PROJECT_SOURCE_DIR}/${folder}")
    set(link "${root}/${folder}")
    if(IS_SYMLINK "${link}")
      file(READ_SYMLINK "${link}" current)
      if(current STREQUAL source)
        continue()
      endif()
      file(REMOVE "${link}")
    endif()
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${source}" "${link}" RESULT failed SYMBOLIC)
    if(failed)
      message(WARNING "No link ${link} (${failed}): ${target} sees the whole tree")
      target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
      return()
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
