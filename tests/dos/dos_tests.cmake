# The DOS build's VARNHOLD.COM (make dos, in VARNHOLD_DOS_BUILD_DIR), run
# under DOSBox from this Linux build: the end-to-end cases, through the
# launcher build/dos/dos-programs/varnhold. Every such test has the label dos. Included from tests/CMakeLists.txt, so that the
# end-to-end test binary is registered a second time in the directory that
# made it.

set(VARNHOLD_DOSBOX /usr/bin/dosbox CACHE FILEPATH "DOSBox, which runs the DOS build's programs")
set(dos_programs ${VARNHOLD_DOS_BUILD_DIR}/dos-programs)
if(NOT EXISTS ${VARNHOLD_DOSBOX})
  message(STATUS "No ${VARNHOLD_DOSBOX}: the tests of label dos skip (fail with CI=true)")
  varnhold_add_missing_tool_test(dos.dosbox "DOSBox (${VARNHOLD_DOSBOX})" dos dos)
  return()
endif()

# Every end-to-end case, against VARNHOLD.COM; a case that needs what DOS or
# DOSBox does not give (a POSIX terminal, signals, links, pipes read while
# the program runs, ...; tests/support/host_needs.cc) skips there and says
# why.
gtest_discover_tests(varnhold_e2e_tests TEST_PREFIX dos. DISCOVERY_TIMEOUT 30
                     PROPERTIES LABELS dos TIMEOUT 300
                                ENVIRONMENT "VARNHOLD_DOS_PROGRAMS=${dos_programs};VARNHOLD_DOSBOX=${VARNHOLD_DOSBOX}")
