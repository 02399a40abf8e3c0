# The Windows zip (make windows-package): the three programs, the ready
# UL_BLANK.DBF, and the README and the man pages as text with CR LF line
# ends, all in one folder.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME varnhold-${PROJECT_VERSION}-win64)
include(CPack)
