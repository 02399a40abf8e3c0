# The Windows zip (make windows-package): the three programs, the ready
# UL_BLANK.DBF, the README for Windows (zips/README-windows.txt, with the
# column list of varnhold-template.exe run under Wine) and the man pages,
# as text with CR LF line ends, the pages in their words for Windows, all
# in one folder, varnhold-1.0-win64.
set(varnhold_text_dir ${CMAKE_BINARY_DIR}/text)
set(varnhold_texts)
foreach(page varnhold varnhold-template varnhold-sample)
  set(text ${varnhold_text_dir}/${page}.txt)
  add_custom_command(
    OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/man/${page}.1 -DOUTPUT=${text}
            -DMAN_PAGE=ON -DMAN_HOST=windows
            -P ${CMAKE_SOURCE_DIR}/cmake/text_with_crlf.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}.1 ${CMAKE_SOURCE_DIR}/cmake/text_with_crlf.cmake
    COMMENT "Setting the man page ${page}.1 as text")
  list(APPEND varnhold_texts ${text})
endforeach()
set(text ${varnhold_text_dir}/README.txt)
add_custom_command(
  OUTPUT ${text}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/zips/README-windows.txt -DOUTPUT=${text}
          -DCOLUMN_TOOL=$<TARGET_FILE:varnhold-template>
          -DCOLUMN_TOOL_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}
          -P ${CMAKE_SOURCE_DIR}/cmake/text_with_crlf.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/zips/README-windows.txt ${CMAKE_SOURCE_DIR}/zips/table.txt
          ${CMAKE_SOURCE_DIR}/cmake/text_with_crlf.cmake varnhold-template
  COMMENT "Writing README.txt")
list(APPEND varnhold_texts ${text})
add_custom_target(windows_texts ALL DEPENDS ${varnhold_texts})
install(FILES ${varnhold_texts} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME varnhold-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
