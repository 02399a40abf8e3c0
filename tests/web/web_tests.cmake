# The web build (make web, in VARNHOLD_WEB_BUILD_DIR), tested from this
# Linux build (label web): every end-to-end case against its program run
# under node, through the launcher web-programs/varnhold, and the page in
# headless Chromium driven by Selenium (tests/web/page_test.py). Included
# from tests/CMakeLists.txt, so that the end-to-end test binary is
# registered a second time in the directory that made it.

set(VARNHOLD_NODE /usr/bin/node CACHE FILEPATH "node, which runs the web build's program")
set(web_program ${VARNHOLD_WEB_BUILD_DIR}/src/platform/web/varnhold.js)
set(web_page ${VARNHOLD_WEB_BUILD_DIR}/varnhold.html)
if(NOT EXISTS ${VARNHOLD_NODE})
  message(STATUS "No ${VARNHOLD_NODE}: the tests of label web skip (fail with CI=true)")
  varnhold_add_missing_tool_test(web.node "node (${VARNHOLD_NODE})" web web)
  return()
endif()

# The launcher that the end-to-end tests run in place of varnhold.
set(web_programs ${CMAKE_BINARY_DIR}/web-programs)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/web/launcher.sh.in launcher)
set(node ${VARNHOLD_NODE})
set(program ${web_program})
string(CONFIGURE "${launcher}" launcher @ONLY)
file(GENERATE OUTPUT ${web_programs}/varnhold CONTENT "${launcher}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)

# Every end-to-end case, against the web build's program; a case that needs
# what the web host does not give (a terminal, signals, pipes read while the
# program runs, ...; tests/support/host_needs.cc) skips there and says why.
gtest_discover_tests(varnhold_e2e_tests TEST_PREFIX web. DISCOVERY_TIMEOUT 30
                     PROPERTIES LABELS web TIMEOUT 300
                                ENVIRONMENT "VARNHOLD_WEB_PROGRAMS=${web_programs}")

# The page in headless Chromium, driven by Selenium (tests/web/page_test.py):
# a test web.page.CASE for each of its cases, each in a browser of its own.
# A case that finds Chromium, chromedriver, Selenium or dbfread missing
# skips, or fails when CI=true.
set(VARNHOLD_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with Debian's selenium and dbfread")
execute_process(COMMAND ${VARNHOLD_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/page_test.py --list
                OUTPUT_VARIABLE page_cases OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
foreach(name ${page_cases})
  add_test(NAME web.page.${name}
           COMMAND ${VARNHOLD_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/page_test.py
                   --page ${web_page} --varnhold $<TARGET_FILE:varnhold>
                   --template-tool $<TARGET_FILE:varnhold-template>
                   --sample-tool $<TARGET_FILE:varnhold-sample> ${name})
  set_tests_properties(web.page.${name} PROPERTIES
    LABELS web SKIP_RETURN_CODE 77 TIMEOUT 600 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endforeach()
