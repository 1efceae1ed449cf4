# The manual pages: help2man turns each program's own --help into its page and adds the sections
# --help leaves out from data/man/<program>.h2m, so page and help cannot drift apart. Compressed as
# Debian wants them.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

set(PICTAVO_MAN_NAME_pictavo "build photo and video galleries and publish them")
set(PICTAVO_MAN_NAME_pictavo-cli "make, change and publish Pictavo projects without a window")
set(man_dir ${CMAKE_BINARY_DIR}/man)
set(man_pages)
foreach(program pictavo pictavo-cli)
  set(page ${man_dir}/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${HELP2MAN} --no-info --section=1 "--name=${PICTAVO_MAN_NAME_${program}}"
            --include=${CMAKE_SOURCE_DIR}/data/man/${program}.h2m --output=${man_dir}/${program}.1
            $<TARGET_FILE:${program}>
    COMMAND ${GZIP} -9nf ${man_dir}/${program}.1
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/data/man/${program}.h2m
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  list(APPEND man_pages ${page})
endforeach()
add_custom_target(manpages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION share/man/man1)
