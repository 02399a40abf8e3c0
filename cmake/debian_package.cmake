# The Debian package that "make package" builds with CPack: the three
# programs, the ready template, the README and the man pages, as
# "cmake --install" lays them out under /usr.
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
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Varnhold developers <varnhold@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
