# The release files, made with CPack (scripts/package runs it):
# - on Linux, a Debian package of the Qt program with its launcher, icons,
#   AppStream file, manual page and Debian's copyright and changelog;
# - for Windows, kat-planner-<version>-windows-x64.zip: the program file, the
#   licence texts and a short read-me in Chinese and English;
# - for the browser, kat-planner-<version>-web.zip: the page's static folder
#   (open index.html, or serve the folder) and the licence texts.
include(GNUInstallDirs)
set(CPACK_PACKAGE_NAME kat-planner)
set(CPACK_PACKAGE_VENDOR "KAT Planner developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stat-point planner for an online role-playing game")
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(EMSCRIPTEN)
  if(NOT TARGET web-site)
    return()
  endif()
  install(DIRECTORY ${CMAKE_BINARY_DIR}/web/site/ DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-tahoma-bold.txt
                ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-kat-cjk-bold.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kat-planner-${PROJECT_VERSION}-web)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()

if(WIN32)
  if(NOT TARGET kat-planner)
    return()
  endif()
  # The program file comes from win32/; beside it, the texts, with CRLF line
  # ends as Notepad shows them best.
  set(texts
      ${PROJECT_SOURCE_DIR}/win32/dist/README.txt README.txt
      ${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt
      ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-tahoma-bold.txt LICENSE-tahoma-bold.txt
      ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-kat-cjk-bold.txt LICENSE-kat-cjk-bold.txt)
  while(texts)
    list(POP_FRONT texts source name)
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_BINARY_DIR}/package/${name} "${text}")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    install(FILES ${CMAKE_BINARY_DIR}/package/${name} DESTINATION .)
  endwhile()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kat-planner-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # The release build's program file already carries no symbols; the zip
  # holds it as built, byte for byte.
  include(CPack)
  return()
endif()

if(NOT TARGET kat-planner)
  return()
endif()

# What Debian asks of every package beside the program: the copyright, the
# changelog and a manual page, compressed without a time stamp.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kat-planner)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
foreach(source changelog kat-planner.1)
  execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/qt/dist/${source}
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/package/${source}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/qt/dist/${source})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/qt/dist/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${doc_dir})
install(FILES ${CMAKE_BINARY_DIR}/package/kat-planner.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "KAT Planner developers <maintainers@kat.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kat.example.org)
# The first line of the description is the summary above; CPack indents the
# rest and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pick one of four character classes, raise or lower the level, and spend or
take back the points each level grants on five attributes and two class
skills; after every click the window shows the attack ranges, defences,
rates, speeds, HP and MP the class rules give that character.

It reads and writes no files, keeps no settings and uses no network.")
# The libraries it links to, from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
