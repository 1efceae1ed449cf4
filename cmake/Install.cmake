# `cmake --install` and `cpack -G DEB`: the installation folder as one tree under lib/pictavo, the
# programs linked from bin, and the desktop entry, MIME type, AppStream data, icons, manual pages,
# shell completion and package documents under share.

# What a portable run writes beside the programs never goes into an install.
install(DIRECTORY ${PICTAVO_DIST_DIR}/ DESTINATION lib/pictavo USE_SOURCE_PERMISSIONS
  REGEX "^${PICTAVO_DIST_DIR}/(Log|Temp)(/.*)?$" EXCLUDE
  REGEX "^${PICTAVO_DIST_DIR}/(app\\.cfg|Recent projects\\.ini|\\.write-probe-.*)$" EXCLUDE)
# A directory install copies the programs as built; `cmake --install --strip` and cpack strip every ELF
# file of the tree here.
install(CODE "set(PICTAVO_STRIP \"${CMAKE_STRIP}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE installed LIST_DIRECTORIES false "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/pictavo/*")
    foreach(file IN LISTS installed)
      file(READ "${file}" magic LIMIT 4 HEX)
      if(magic STREQUAL "7f454c46" AND NOT IS_SYMLINK "${file}")
        execute_process(COMMAND "${PICTAVO_STRIP}" "${file}" COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()
]])

set(link_dir ${CMAKE_BINARY_DIR}/bin-links)
file(MAKE_DIRECTORY ${link_dir})
foreach(program pictavo pictavo-cli)
  file(CREATE_LINK ../lib/pictavo/${program} ${link_dir}/${program} SYMBOLIC)
  install(FILES ${link_dir}/${program} DESTINATION bin)
endforeach()

set(data_dir ${CMAKE_SOURCE_DIR}/data)
install(FILES ${data_dir}/com.corvane.Pictavo.desktop DESTINATION share/applications)
install(FILES ${data_dir}/com.corvane.Pictavo.metainfo.xml DESTINATION share/metainfo)
install(FILES ${data_dir}/com.corvane.Pictavo.mime.xml DESTINATION share/mime/packages RENAME com.corvane.Pictavo.xml)
install(DIRECTORY ${PICTAVO_SHARE_DIR}/icons DESTINATION share)

install(FILES ${data_dir}/completion/pictavo-cli DESTINATION share/bash-completion/completions)

include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
