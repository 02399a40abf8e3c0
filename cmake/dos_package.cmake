# The DOS zip (make dos-package): VARNHOLD.COM, the ready UL_BLANK.DBF, the
# README for DOS (zips/README-dos.txt) and the man page, as text with CR LF
# line ends, every name 8.3, all at the top of the zip as DOS unpackers put
# them in the current directory.
#
# The ready template is the one the Linux build writes with varnhold-template
# (make release): its bytes are the same on every host, fixed by
# SOURCE_DATE_EPOCH. The README's column list is that tool's listing, set as
# the zip is made, so that make dos needs no Linux build.
set(VARNHOLD_DOS_READY_TEMPLATE ${PROJECT_SOURCE_DIR}/build/release/tools/UL_BLANK.DBF
    CACHE FILEPATH "The ready UL_BLANK.DBF that the DOS zip holds (make release writes it)")
set(VARNHOLD_DOS_TEMPLATE_TOOL ${PROJECT_SOURCE_DIR}/build/release/tools/varnhold-template
    CACHE FILEPATH "The varnhold-template whose column list README.TXT holds (make release)")

set(varnhold_dos_text_dir ${CMAKE_BINARY_DIR}/text)
set(varnhold_dos_readme ${varnhold_dos_text_dir}/README.TXT)
set(varnhold_dos_manual ${varnhold_dos_text_dir}/VARNHOLD.TXT)
add_custom_command(
  OUTPUT ${varnhold_dos_manual}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/man/varnhold.1 -DOUTPUT=${varnhold_dos_manual}
          -DMAN_PAGE=ON -DMAN_HOST=dos -P ${PROJECT_SOURCE_DIR}/cmake/text_with_crlf.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/man/varnhold.1 ${PROJECT_SOURCE_DIR}/cmake/text_with_crlf.cmake
  COMMENT "Setting the man page varnhold.1 as VARNHOLD.TXT")
add_custom_target(dos_texts ALL DEPENDS ${varnhold_dos_manual})

install(PROGRAMS $<TARGET_FILE:varnhold> DESTINATION .)
install(CODE "execute_process(
  COMMAND \"${CMAKE_COMMAND}\" -DINPUT=${PROJECT_SOURCE_DIR}/zips/README-dos.txt
          -DOUTPUT=${varnhold_dos_readme} -DCOLUMN_TOOL=${VARNHOLD_DOS_TEMPLATE_TOOL}
          -P ${PROJECT_SOURCE_DIR}/cmake/text_with_crlf.cmake
  COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${varnhold_dos_readme} ${varnhold_dos_manual} DESTINATION .)
install(FILES ${VARNHOLD_DOS_READY_TEMPLATE} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME varnhold-${PROJECT_VERSION}-dos)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
