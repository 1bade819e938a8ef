# The folders of src/, lowest first. A room may include the rooms before it, and no others.
set(PQ_ROOMS platform foundation base printing data model store output engine ui facade)

# pq_room([USES rooms...] [QT] [LIBRARIES private-dependencies...])
#
# Builds every source below the current folder into the static library pq_<folder>. USES narrows
# the rooms that it may include; QT lets it include Qt. The build fails on any other include.
function(pq_room)
  cmake_parse_arguments(ROOM "QT" "" "USES;LIBRARIES" ${ARGN})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME room)
  if(NOT DEFINED ROOM_USES)
    list(FIND PQ_ROOMS ${room} position)
    list(SUBLIST PQ_ROOMS 0 ${position} ROOM_USES)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)

  set(check ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  list(JOIN ROOM_USES "," uses)
  add_custom_command(
    OUTPUT includes.checked
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR} -DROOMS=${room},${uses}
            -DQT=${ROOM_QT} -P ${check}
    COMMAND ${CMAKE_COMMAND} -E touch includes.checked
    DEPENDS ${sources} ${check}
    COMMENT "Checking what src/${room} includes")
  add_custom_target(pq_${room}_includes ALL DEPENDS includes.checked)

  add_library(pq_${room} STATIC ${sources})
  set_target_properties(pq_${room} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(pq_${room} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
  list(TRANSFORM ROOM_USES PREPEND pq_)
  target_link_libraries(pq_${room} PUBLIC ${ROOM_USES} PRIVATE ${ROOM_LIBRARIES})
  if(ROOM_QT)
    target_link_libraries(pq_${room} PRIVATE Qt6::Widgets)
  endif()
endfunction()
