# Turns the name lists (data/names-*.tsv: kind, id, subid, name; ids in hex)
# into a C++ table for the model. Run with -DAGES=... -DSEASONS=... -DOUT=...
function(name_rows tsv variable)
  file(STRINGS "${tsv}" lines)
  set(rows "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([a-z_]+)\t([0-9A-Fa-f]+)\t([0-9A-Fa-f]*)\t(.*)$")
      set(kind "${CMAKE_MATCH_1}")
      set(id "${CMAKE_MATCH_2}")
      set(subid "${CMAKE_MATCH_3}")
      set(name "${CMAKE_MATCH_4}")
      if(subid STREQUAL "")
        set(subid "-1")
      else()
        set(subid "0x${subid}")
      endif()
      string(REPLACE "\\" "\\\\" name "${name}")
      string(REPLACE "\"" "\\\"" name "${name}")
      string(APPEND rows "    {\"${kind}\", 0x${id}, ${subid}, \"${name}\"},\n")
    endif()
  endforeach()
  set(${variable} "${rows}" PARENT_SCOPE)
endfunction()

name_rows("${AGES}" ages_rows)
name_rows("${SEASONS}" seasons_rows)
file(WRITE "${OUT}.tmp"
"// Generated from data/names-ages.tsv and data/names-seasons.tsv at build time.
#include \"model/ContentNameRows.h\"

namespace quillot {

const ContentNameRow kAgesContentNames[] = {
${ages_rows}    {nullptr, 0, 0, nullptr}};

const ContentNameRow kSeasonsContentNames[] = {
${seasons_rows}    {nullptr, 0, 0, nullptr}};

}  // namespace quillot
")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
