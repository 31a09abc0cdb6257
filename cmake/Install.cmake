# Install rules and packages: bin/quiz, the README, LICENSE, NEWS and the sample question file
# under share/doc/quiz, the man page under share/man/man1; a .deb and a .tar.gz from a Linux
# build, a .zip (quiz.exe, quiz.txt, README) from a Windows one.

set(QUIZ_RELEASE_DATE "2026-12-15")

if(WIN32)
  # A folder to unpack and run in: the program beside its sample questions.
  install(TARGETS quiz RUNTIME DESTINATION .)
  install(FILES examples/quiz.txt README.md LICENSE NEWS DESTINATION .)
else()
  install(TARGETS quiz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES README.md LICENSE NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES examples/quiz.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  set(QUIZ_DATE ${QUIZ_RELEASE_DATE})
  configure_file(man/quiz.1.in ${CMAKE_CURRENT_BINARY_DIR}/quiz.1 @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quiz.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME quiz)
set(CPACK_PACKAGE_VENDOR "quiz developers")
set(CPACK_PACKAGE_CONTACT "quiz developers <quiz@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console quiz in Polish: five questions from quiz.txt")
set(CPACK_PACKAGE_DESCRIPTION
    "quiz asks five multiple-choice questions read from the file quiz.txt in the current\n"
    "directory, takes an answer for each from the keyboard and prints the score in colour.\n"
    "The dialogue is Polish (UTF-8) with ANSI colours.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  # The .deb installs under /usr; the .tar.gz holds a bin/ share/ tree to unpack anywhere.
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  if(QUIZ_STATIC_RUNTIME)
    # Everything quiz needs is linked into it.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
  else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
endif()

include(CPack)
