# Install rules and packages.
#
#   cmake --install        bin/quiz and bin/quiz-check, their manual pages in share/man/man1,
#                          (English) and share/man/pl/man1 (Polish), and share/doc/quiz:
#                          the README, LICENSE, NEWS and the sample
#                          question file in examples/
#   cpack (Linux)          the same tree as a .tar.gz
#   cpack (Windows build)  a .zip to unpack and run in: the two programs beside quiz.txt
#   QUIZ_DEB=ON            the tree as Debian wants it, for the .deb (the deb preset): pages
#                          compressed, the licence as copyright, NEWS as changelog.gz

set(QUIZ_MAN_PAGES quiz quiz-check)
set(QUIZ_MAINTAINER "quiz developers <quiz@example.org>")

if(WIN32)
  install(TARGETS ${QUIZ_PROGRAMS} RUNTIME DESTINATION .)
  install(FILES examples/quiz.txt README.md LICENSE NEWS DESTINATION .)
else()
  install(TARGETS ${QUIZ_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES examples/quiz.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

  # The pages name the folder that holds the sample questions, under the prefix chosen here.
  set(QUIZ_DOCDIR ${CMAKE_INSTALL_FULL_DOCDIR})
  # Each page in English (man/) and in Polish (man/pl/).
  foreach(page IN LISTS QUIZ_MAN_PAGES)
    configure_file(man/${page}.1.in ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1 @ONLY)
    configure_file(man/pl/${page}.1.in ${CMAKE_CURRENT_BINARY_DIR}/man/pl/${page}.1 @ONLY)
  endforeach()

  if(QUIZ_DEB)
    include(cmake/Debian.cmake)
  else()
    install(FILES README.md LICENSE NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR})
    foreach(page IN LISTS QUIZ_MAN_PAGES)
      install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1
              DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
      install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/pl/${page}.1
              DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)
    endforeach()
  endif()
endif()

set(CPACK_PACKAGE_NAME quiz)
set(CPACK_PACKAGE_VENDOR "quiz developers")
set(CPACK_PACKAGE_CONTACT "${QUIZ_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console quiz in Polish, with a question-file checker")
set(CPACK_PACKAGE_DESCRIPTION
    "quiz asks five multiple-choice questions read from the file quiz.txt\n"
    "in the current directory, takes an answer for each from the keyboard\n"
    "and prints the score in colour. The dialogue is Polish (UTF-8) with\n"
    "ANSI colours. quiz-check tells quiz authors what is wrong with a\n"
    "question file before a student meets it.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(QUIZ_DEB)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Depends: from the shared libraries the programs really use.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # A bin/ share/ tree to unpack under the prefix it was built for (/usr/local by default).
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
endif()

include(CPack)
