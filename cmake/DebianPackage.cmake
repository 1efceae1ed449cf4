# `cpack -G DEB`: the package of the install tree, with stripped programs (see Install.cmake).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pictavo)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_CONTACT "Corvane <support@pictavo.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gallery builder for photos, video clips and web pictures")
set(CPACK_PACKAGE_DESCRIPTION [=[
Pictavo gathers photos, video clips, Flash movies and web pictures into
galleries. Each gallery gets a template that lays out its items, and its
decorations: backgrounds, music, a logo and a preloader. The editor shows the
result as it will look while you work.

A finished project is published as a folder that plays in any web browser, a
ZIP archive of that folder, a stand-alone player, a screensaver, an HTML page
or an e-mail. The pictavo-cli tool makes, changes and publishes projects from
the command line.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision of this packaging; its changelog names the same version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded at run time, so the library scan cannot see them: Qt's window system and TIFF plug-ins,
# and xdg-email for mailing a gallery.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, xdg-utils")

# The copyright and the Debian changelog, compressed as Debian wants it.
set(PICTAVO_PACKAGE_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(debian_dir ${CMAKE_BINARY_DIR}/debian)
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${debian_dir}/changelog.Debian @ONLY)
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9nc ${debian_dir}/changelog.Debian OUTPUT_FILE ${debian_dir}/changelog.Debian.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright ${debian_dir}/changelog.Debian.gz DESTINATION share/doc/pictavo)
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/lintian-overrides DESTINATION share/lintian/overrides RENAME pictavo)

include(CPack)
