# Script: fails when a file below FOLDER includes a room that is not among ROOMS (comma-separated),
# or includes Qt although QT is off. The platform layer may use Qt in its sources only, so that its
# headers never pass Qt on to the rooms above it.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" allowed "pq,${ROOMS}")
file(GLOB_RECURSE files ${FOLDER}/*.cpp ${FOLDER}/*.h)
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^#include")
  foreach(include IN LISTS includes)
    if(include MATCHES "\"([^/\"]*)")
      if(NOT CMAKE_MATCH_1 IN_LIST allowed)
        message(SEND_ERROR "${file}: ${include} must begin with one of: ${allowed}")
      endif()
    elseif(include MATCHES "<Q" AND (NOT QT OR file MATCHES "/src/platform/.*\\.h$"))
      message(SEND_ERROR "${file}: ${include}: Qt is not allowed here")
    endif()
  endforeach()
endforeach()
