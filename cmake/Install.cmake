# `cmake --install` and `cpack -G DEB`: the installation folder as one tree under lib/pictavo, the
# programs linked from bin, and the desktop entry, MIME type, AppStream data and icons under share.

# What a portable run writes beside the programs never goes into an install.
install(DIRECTORY ${PICTAVO_DIST_DIR}/ DESTINATION lib/pictavo USE_SOURCE_PERMISSIONS
  REGEX "^${PICTAVO_DIST_DIR}/(Log|Temp)(/.*)?$" EXCLUDE
  REGEX "^${PICTAVO_DIST_DIR}/(app\\.cfg|Recent projects\\.ini|\\.write-probe-.*)$" EXCLUDE)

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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pictavo)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_CONTACT "Corvane <support@pictavo.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gallery builder for photos, video clips and web pictures")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: Qt's window system and TIFF plug-ins,
# and xdg-email for mailing a gallery.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, xdg-utils")
include(CPack)
