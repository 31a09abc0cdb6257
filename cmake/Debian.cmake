# The install tree as a Debian package wants it (QUIZ_DEB, the deb preset): the manual pages
# and the changelog compressed with gzip -9n, the licence as a machine-readable copyright
# file, the programs hardened as Debian builds its own.

# dpkg-buildflags' hardening: stack protector, fortified calls, read-only relocations.
target_compile_options(quiz_options INTERFACE -fstack-protector-strong)
target_compile_definitions(quiz_options INTERFACE _FORTIFY_SOURCE=2)
target_link_options(quiz_options INTERFACE -Wl,-z,relro -Wl,-z,now)

set(debian_dir ${CMAKE_CURRENT_BINARY_DIR}/debian)

# copyright: LICENSE in the format of
# https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
file(READ LICENSE license)
string(REGEX MATCH "Copyright \\([cC]\\) ([^\n]*)\n" copyright_line "${license}")
set(license_holder "${CMAKE_MATCH_1}")
# The text after the title and the copyright line.
string(FIND "${license}" "${copyright_line}" at)
string(LENGTH "${copyright_line}" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${license}" ${at} -1 license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
file(WRITE ${debian_dir}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: quiz\n\n"
     "Files: *\n"
     "Copyright: ${license_holder}\n"
     "License: Expat\n"
     " ${license_text}\n")

# changelog: this release's NEWS entry as a Debian changelog entry, a paragraph a bullet.
file(READ NEWS news)
string(FIND "${news}" "* Noteworthy changes in release ${PROJECT_VERSION} " start)
string(SUBSTRING "${news}" ${start} -1 entry)
string(FIND "${entry}" "\n" heading_end)
string(SUBSTRING "${entry}" ${heading_end} -1 entry)
string(FIND "${entry}" "\n* " older) # the entry of the release before
if(older GREATER -1)
  string(SUBSTRING "${entry}" 0 ${older} entry)
endif()
string(STRIP "${entry}" entry)
string(REPLACE "\n  " "\n    " entry "${entry}")
string(REPLACE "\n\n    " "\n\n  * " entry "${entry}")
execute_process(COMMAND date -u -R -d "${QUIZ_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${debian_dir}/changelog
     "quiz (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * ${entry}\n\n"
     " -- ${QUIZ_MAINTAINER}  ${release_time}\n")

# Compressed as Debian policy asks: gzip -9n, so that the bytes do not depend on the time.
# Each file to compress as NAME=SOURCE, NAME its place under the Debian folder: the Polish
# pages have the names of the English ones.
set(to_compress changelog=${debian_dir}/changelog)
foreach(page IN LISTS QUIZ_MAN_PAGES)
  list(APPEND to_compress man/${page}.1=${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1
                          man/pl/${page}.1=${CMAKE_CURRENT_BINARY_DIR}/man/pl/${page}.1)
endforeach()
set(compressed)
foreach(item IN LISTS to_compress)
  string(FIND "${item}" "=" separator)
  string(SUBSTRING "${item}" 0 ${separator} name)
  math(EXPR separator "${separator} + 1")
  string(SUBSTRING "${item}" ${separator} -1 source)
  get_filename_component(folder ${debian_dir}/${name} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(OUTPUT ${debian_dir}/${name}.gz
                     COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${debian_dir}/${name}.gz
                     DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${debian_dir}/${name}.gz)
endforeach()
add_custom_target(debian_files ALL DEPENDS ${compressed})

# The programs stripped as dh_strip strips them: no compiler comments either.
install(CODE "
  foreach(program IN ITEMS ${QUIZ_PROGRAMS})
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            --strip-unneeded
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()")

install(FILES README.md ${debian_dir}/copyright ${debian_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(page IN LISTS QUIZ_MAN_PAGES)
  install(FILES ${debian_dir}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${debian_dir}/man/pl/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)
endforeach()
