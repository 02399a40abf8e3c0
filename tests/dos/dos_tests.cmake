# The DOS build's VARNHOLD.COM (make dos, in VARNHOLD_DOS_BUILD_DIR), run
# from this Linux build under DOSBox and on FreeDOS under QEMU: the
# end-to-end cases, through the launchers build/dos/dos-programs/varnhold
# and build/dos/freedos-programs/varnhold. Every such test has the label
# dos. Included from tests/CMakeLists.txt, so that the end-to-end test
# binary is registered again in the directory that made it.

include(${PROJECT_SOURCE_DIR}/cmake/dos_machines.cmake)

# Every end-to-end case, against VARNHOLD.COM; a case that needs what DOS or
# its machine does not give (a POSIX terminal, signals, pipes read while
# the program runs, ...; tests/support/host_needs.cc) skips there and says
# why. The launchers know where the machines are.
if(EXISTS ${VARNHOLD_DOSBOX})
  gtest_discover_tests(varnhold_e2e_tests TEST_PREFIX dos. DISCOVERY_TIMEOUT 30
                       PROPERTIES LABELS dos TIMEOUT 300
                       ENVIRONMENT VARNHOLD_DOS_PROGRAMS=${VARNHOLD_DOS_BUILD_DIR}/dos-programs)
else()
  message(STATUS "No ${VARNHOLD_DOSBOX}: the end-to-end tests under DOSBox skip (fail with CI=true)")
  varnhold_add_missing_tool_test(dos.dosbox "DOSBox (${VARNHOLD_DOSBOX})" dos dos)
endif()

if(EXISTS ${VARNHOLD_QEMU} AND EXISTS ${VARNHOLD_FREEDOS_IMAGE})
  gtest_discover_tests(varnhold_e2e_tests TEST_PREFIX freedos. DISCOVERY_TIMEOUT 30
                       PROPERTIES LABELS dos TIMEOUT 300
                       ENVIRONMENT VARNHOLD_FREEDOS_PROGRAMS=${VARNHOLD_DOS_BUILD_DIR}/freedos-programs)
else()
  message(STATUS "No ${VARNHOLD_QEMU} or ${VARNHOLD_FREEDOS_IMAGE}: the end-to-end tests on "
                 "FreeDOS skip (fail with CI=true)")
  varnhold_add_missing_tool_test(
      freedos.qemu "QEMU (${VARNHOLD_QEMU}) or the FreeDOS boot floppy (${VARNHOLD_FREEDOS_IMAGE})"
      dos dos)
endif()
