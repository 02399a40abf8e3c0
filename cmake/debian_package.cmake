# The Debian package that "make package" builds with CPack: the three
# programs, the ready template, the README with its list of columns and the
# man pages, as "cmake --install" lays them out under /usr, with the
# copyright file and the changelog that Debian keeps beside every package's
# documents.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnhold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert a TBBS user log into a dBASE III table")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "varnhold converts USERLOG.BBS, the user log of a TBBS bulletin board, into\n"
  "USERLOG.DBF, a dBASE III table that spreadsheets, databases and data tools\n"
  "open. With varnhold-template (the empty table it fills) and varnhold-sample\n"
  "(made-up user logs to try it on).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Version 1.0-1: the first package of Varnhold 1.0, so the changelog is
# changelog.Debian.gz. The file is varnhold_1.0-1_<architecture>.deb.
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(VARNHOLD_PACKAGE_MAINTAINER "Varnhold developers <varnhold@example.org>" CACHE STRING
    "Maintainer field and changelog signature of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VARNHOLD_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The staged tree is put right before it is packed (directory modes, the
# sections that stripping leaves); CPACK_VARNHOLD_STRIP reaches the script.
set(CPACK_VARNHOLD_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/staged_files.cmake)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION share/doc/varnhold)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
               ${CMAKE_BINARY_DIR}/debian/changelog.Debian @ONLY)
varnhold_install_gzipped(${CMAKE_BINARY_DIR}/debian/changelog.Debian share/doc/varnhold)
include(CPack)
