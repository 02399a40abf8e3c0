# The suites built for Windows and run under Wine (label windows): the
# host-independent suites, those of the Windows side of the platform layer
# that need no console, varnhold.exe beside programs holding its files, and
# the zip. GoogleTest is built for MinGW from Debian's sources (package
# googletest).
set(VARNHOLD_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${VARNHOLD_GOOGLETEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest's own code is built without this project's warnings.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "-w")
include(GoogleTest)

add_executable(varnhold_windows_tests
  ${varnhold_portable_suites}
  e2e/files_held_open_windows_test.cc
  e2e/standard_handles_windows_test.cc
  platform/windows/console_key_test.cc
  platform/windows/console_test.cc
  platform/windows/data_file_test.cc
  platform/windows/file_names_test.cc
  platform/windows/host_error_codes_test.cc
  platform/windows/install_location_test.cc
  platform/windows/standard_error_test.cc
  support/files.cc
  support/temp_dir_windows.cc
  support/windows_run.cc
)
target_link_libraries(varnhold_windows_tests PRIVATE varnhold_core gtest_main)
add_dependencies(varnhold_windows_tests varnhold)
target_include_directories(varnhold_windows_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# The suites' own code is built unoptimised, as on Linux, against the
# optimised library the programs ship with: GCC 12's optimiser warns of
# overruns in their std::string and std::copy calls that are not there.
target_compile_options(varnhold_windows_tests PRIVATE -O0)
target_compile_definitions(varnhold_windows_tests PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX
                           _WIN32_WINNT=0x0A00)
# The tests are listed by running the suite under Wine when ctest starts,
# so that building needs no run of it.
gtest_discover_tests(varnhold_windows_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                     PROPERTIES LABELS windows)

# The zip of make windows-package, made afresh and unpacked.
find_program(VARNHOLD_MINGW_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
add_test(NAME WindowsZip.HoldsTheProgramsTheTemplateAndCrLfTexts
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/windows_zip.sh ${CMAKE_BINARY_DIR}
                 ${VARNHOLD_MINGW_OBJDUMP})
set_tests_properties(WindowsZip.HoldsTheProgramsTheTemplateAndCrLfTexts PROPERTIES LABELS windows)
