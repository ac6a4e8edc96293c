# Checks that a plug-in exports exactly the seven interface functions and
# depends on the shared memory manager by its soname.
#   cmake -DNM=... -DREADELF=... -DLIB=<file> -P check_exports.cmake
execute_process(COMMAND "${NM}" -D --defined-only "${LIB}" OUTPUT_VARIABLE symbols
                RESULT_VARIABLE nm_result)
if(NOT nm_result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* ([^ ]+)$" "\\1" name "${line}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
set(expected Description NeedEnd GetMethod SetVariables GetStrings GetData DisposeStrings)
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${LIB} exports [${names}], expected [${expected}]")
endif()

execute_process(COMMAND "${READELF}" -d "${LIB}" OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "NEEDED[^\n]*\\[libqsxmm\\.so\\]")
  message(FATAL_ERROR "${LIB} does not depend on libqsxmm.so")
endif()
message(STATUS "${LIB}: the seven exports, needs libqsxmm.so")
