# The Windows build of the programs (make windows, in VARNHOLD_WINDOWS_BUILD_DIR),
# run under Wine from this Linux build: the end-to-end cases that need no
# POSIX tool, the reader tests and the console tests in Wine's own console
# window. Every such test has the label windows and shares one Wine prefix,
# prepared at the start of the test run and removed at its end.
# Included from tests/CMakeLists.txt, so that the end-to-end test binary is
# registered a second time in the directory that made it.

set(VARNHOLD_WINE /usr/lib/wine/wine64 CACHE FILEPATH "Wine's loader of 64-bit programs")
set(VARNHOLD_WINDOWS_VARNHOLD ${VARNHOLD_WINDOWS_BUILD_DIR}/src/varnhold.exe
    CACHE FILEPATH "varnhold.exe of the Windows build")
set(VARNHOLD_WINDOWS_TEMPLATE_TOOL ${VARNHOLD_WINDOWS_BUILD_DIR}/tools/varnhold-template.exe
    CACHE FILEPATH "varnhold-template.exe of the Windows build")
set(VARNHOLD_WINDOWS_SAMPLE_TOOL ${VARNHOLD_WINDOWS_BUILD_DIR}/tools/varnhold-sample.exe
    CACHE FILEPATH "varnhold-sample.exe of the Windows build")

set(wine_dir ${CMAKE_CURRENT_SOURCE_DIR}/wine)
if(NOT EXISTS ${VARNHOLD_WINE})
  message(STATUS "No ${VARNHOLD_WINE}: the tests of label windows skip (fail with CI=true)")
  varnhold_add_missing_tool_test(windows.wine "Wine (${VARNHOLD_WINE})" windows windows)
  return()
endif()

set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)
set(windows_programs ${CMAKE_CURRENT_BINARY_DIR}/windows-programs)
foreach(program varnhold varnhold-template varnhold-sample)
  if(program STREQUAL "varnhold")
    set(exe ${VARNHOLD_WINDOWS_VARNHOLD})
  elseif(program STREQUAL "varnhold-template")
    set(exe ${VARNHOLD_WINDOWS_TEMPLATE_TOOL})
  else()
    set(exe ${VARNHOLD_WINDOWS_SAMPLE_TOOL})
  endif()
  set(name ${program})
  set(prefix ${wine_prefix})
  set(wine ${VARNHOLD_WINE})
  configure_file(${wine_dir}/launcher.sh.in ${windows_programs}/${program} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
endforeach()

add_test(NAME windows.prefix_start
         COMMAND sh ${wine_dir}/wine_prefix.sh start ${wine_prefix} ${VARNHOLD_WINE}
                 ${VARNHOLD_WINDOWS_VARNHOLD} ${VARNHOLD_WINDOWS_TEMPLATE_TOOL}
                 ${VARNHOLD_WINDOWS_SAMPLE_TOOL})
add_test(NAME windows.prefix_end
         COMMAND sh ${wine_dir}/wine_prefix.sh end ${wine_prefix} ${VARNHOLD_WINE})
set_tests_properties(windows.prefix_start PROPERTIES LABELS windows FIXTURES_SETUP wine_prefix)
set_tests_properties(windows.prefix_end PROPERTIES LABELS windows FIXTURES_CLEANUP wine_prefix)

# Every end-to-end case, against the Windows programs; a case that needs
# what Wine's Windows does not give (a POSIX terminal, signals, the fault
# shim, ...; tests/support/host_needs.cc) skips there and says why.
gtest_discover_tests(varnhold_e2e_tests TEST_PREFIX windows. DISCOVERY_TIMEOUT 30
                     PROPERTIES LABELS windows FIXTURES_REQUIRED wine_prefix
                                ENVIRONMENT VARNHOLD_WINDOWS_PROGRAMS=${windows_programs})

# The tables of the Windows programs, opened by the readers of tests/interop.
if(EXISTS ${VARNHOLD_SYSTEM_PYTHON})
  foreach(reader dbfread pyshp dbf ogr dbview dbfdump r_foreign libreoffice)
    add_test(NAME windows.interop.${reader}
             COMMAND ${VARNHOLD_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/interop/read_with.py
                     ${reader} ${windows_programs}/varnhold ${windows_programs}/varnhold-template
                     ${windows_programs}/varnhold-sample)
    set_tests_properties(windows.interop.${reader} PROPERTIES
      LABELS windows SKIP_RETURN_CODE 77 TIMEOUT 600 FIXTURES_REQUIRED wine_prefix
      ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
  endforeach()
endif()

# The console window tests: Wine's console window on a private X server,
# keys typed with xdotool, the screen read back by console_screen.exe, a
# Windows helper built here with MinGW-w64. They have a prefix of their own:
# the first program of a prefix that asks for a window starts its desktop on
# that program's X display, and a console program of the other tests, which
# have none, would leave the prefix a desktop without one. One at a time:
# the windows of a prefix share one desktop, whose keyboard focus a second
# window takes.
find_program(VARNHOLD_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
if(NOT VARNHOLD_MINGW_CXX)
  message(STATUS "No MinGW-w64 compiler: the console window tests skip (fail with CI=true)")
  varnhold_add_missing_tool_test(windows.console_window
                                 "The MinGW-w64 compiler (g++-mingw-w64-x86-64)" windows windows)
  return()
endif()
set(console_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-console-prefix)
add_test(NAME windows.console_prefix_start
         COMMAND sh ${wine_dir}/wine_prefix.sh start ${console_prefix} ${VARNHOLD_WINE}
                 ${VARNHOLD_WINDOWS_VARNHOLD})
add_test(NAME windows.console_prefix_end
         COMMAND sh ${wine_dir}/wine_prefix.sh end ${console_prefix} ${VARNHOLD_WINE})
set_tests_properties(windows.console_prefix_start PROPERTIES
  LABELS windows FIXTURES_SETUP wine_console_prefix)
set_tests_properties(windows.console_prefix_end PROPERTIES
  LABELS windows FIXTURES_CLEANUP wine_console_prefix)

set(console_screen_exe ${CMAKE_CURRENT_BINARY_DIR}/console_screen.exe)
add_custom_command(OUTPUT ${console_screen_exe}
                   COMMAND ${VARNHOLD_MINGW_CXX} -std=c++20 -municode -static -O1 -Wall -Wextra
                           -Wconversion -o ${console_screen_exe} ${wine_dir}/console_screen.cc
                   DEPENDS ${wine_dir}/console_screen.cc
                   COMMENT "Building the Windows helper console_screen.exe")
add_custom_target(varnhold_console_screen ALL DEPENDS ${console_screen_exe})

add_executable(varnhold_wine_console_tests wine/console_window.cc wine/console_window_test.cc)
target_link_libraries(varnhold_wine_console_tests PRIVATE varnhold_test_support GTest::gtest_main)
target_compile_definitions(varnhold_wine_console_tests PRIVATE
  VARNHOLD_WINE="${VARNHOLD_WINE}"
  VARNHOLD_WINE_PREFIX="${console_prefix}"
  VARNHOLD_WINDOWS_VARNHOLD="${VARNHOLD_WINDOWS_VARNHOLD}"
  VARNHOLD_CONSOLE_SCREEN_EXE="${console_screen_exe}"
  VARNHOLD_XVFB="/usr/bin/Xvfb"
  VARNHOLD_XDOTOOL="/usr/bin/xdotool")
add_dependencies(varnhold_wine_console_tests varnhold_console_screen varnhold-template
                 varnhold-sample)
gtest_discover_tests(varnhold_wine_console_tests TEST_PREFIX windows. DISCOVERY_TIMEOUT 30
                     PROPERTIES LABELS windows FIXTURES_REQUIRED wine_console_prefix
                                TIMEOUT 600 RESOURCE_LOCK wine_console_window)
