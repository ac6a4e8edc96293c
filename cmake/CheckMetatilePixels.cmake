# Fails when the size of a metatile in pixels is defined anywhere but
# model/PlaneGeometry.h (kMetatilePixels): another definition could drift
# from it unseen. Run as a test:
#   cmake -DROOT=<source folder> -P cmake/CheckMetatilePixels.cmake
# It looks for a second kMetatilePixels, and for a constant named after
# metatiles, tiles or sides that is set to 16.
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT (the source folder) is not set")
endif()
set(home "model/PlaneGeometry.h")
set(folders model export document views app tools tests)
set(sources "")
foreach(folder ${folders})
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  list(APPEND sources ${found})
endforeach()
set(redefinition "kMetatilePixels[ \t]*=")
set(sixteen "constexpr[ \t]+(int|size_t|std::size_t|unsigned)[ \t]+k[A-Za-z]*(Metatile|Tile|Side)[A-Za-z]*[ \t]*=[ \t]*16[ \t]*;")
set(offences "")
foreach(source ${sources})
  file(STRINGS "${ROOT}/${source}" lines REGEX "${redefinition}|${sixteen}")
  foreach(line ${lines})
    if(source STREQUAL home AND line MATCHES "^constexpr int kMetatilePixels = 16;")
      continue()
    endif()
    string(STRIP "${line}" line)
    string(REPLACE ";" "" line "${line}")  # a list separator to CMake
    list(APPEND offences "${source}: ${line}")
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n  " shown)
  message(FATAL_ERROR "The metatile size in pixels is defined again; use kMetatilePixels (${home}):\n  ${shown}")
endif()
message(STATUS "kMetatilePixels is defined once, in ${home}")
