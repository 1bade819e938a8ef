# build/dist/: a complete installation that works wherever it is copied.
set(PQ_DIST ${PROJECT_BINARY_DIR}/dist)
set(installation ${PROJECT_SOURCE_DIR}/installation)

file(GLOB_RECURSE copied CONFIGURE_DEPENDS RELATIVE ${installation}
     ${installation}/*.CFG ${installation}/*.htm ${installation}/*.css)
foreach(file IN LISTS copied)
  configure_file(${installation}/${file} ${PQ_DIST}/${file} COPYONLY)
endforeach()

find_program(SQLITE3_SHELL sqlite3 REQUIRED)
set(database ${PQ_DIST}/data/ZOVO.mdb)
add_custom_command(
  OUTPUT ${database}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${database}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PQ_DIST}/data
  COMMAND ${SQLITE3_SHELL} -bail ${database} < ${installation}/ZOVO.sql
  DEPENDS ${installation}/ZOVO.sql)
# All but the libraries, which most tests need not wait for.
add_custom_target(dist_data DEPENDS ${database})
add_custom_target(dist ALL)
add_dependencies(dist dist_data)

# pq_shared_library(<name> <room>): lib<name>.so in the installation, made of one room and what that
# room needs. It exports what the room's exports.map lists. It is never unmapped once loaded: Qt
# and the batch worker may hold pointers into it until the process ends.
function(pq_shared_library name room)
  set(exports ${PROJECT_SOURCE_DIR}/src/${room}/exports.map)
  add_library(${name} SHARED $<TARGET_OBJECTS:pq_${room}>)
  target_link_libraries(${name} PRIVATE pq_${room})
  target_link_options(${name} PRIVATE LINKER:--version-script=${exports},-z,nodelete)
  if(NOT PQ_SANITIZE)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${PQ_DIST} LINK_DEPENDS ${exports} LINKER_LANGUAGE CXX)
  add_dependencies(dist ${name})
endfunction()
