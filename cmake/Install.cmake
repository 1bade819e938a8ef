# cmake --install: the installation in lib/pq/, the headers, and the package for find_package(pq).
include(CMakePackageConfigHelpers)

set(folder lib/pq)
set_target_properties(pqcore PROPERTIES EXPORT_NAME core)
target_compile_features(pqcore INTERFACE cxx_std_20)
# The controls are loaded at run time; $<TARGET_FILE:pq::controls> says where they lie.
set_target_properties(pqctl PROPERTIES EXPORT_NAME controls)
install(TARGETS pqcore pqctl EXPORT pq LIBRARY DESTINATION ${folder} INCLUDES DESTINATION include)
install(DIRECTORY installation/help DESTINATION ${folder})
install(DIRECTORY include/pq DESTINATION include)

# These two hold the users' settings and styles, so installing again must leave them alone.
foreach(file CONFIG.CFG data/ZOVO.mdb)
  cmake_path(GET file PARENT_PATH subfolder)
  install(CODE "
    if(NOT EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/${file}\")
      file(INSTALL \"${PQ_DIST}/${file}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${folder}/${subfolder}\")
    endif()")
endforeach()

install(EXPORT pq NAMESPACE pq:: FILE pqConfig.cmake DESTINATION lib/cmake/pq)
write_basic_package_version_file(pqConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/pqConfigVersion.cmake DESTINATION lib/cmake/pq)
