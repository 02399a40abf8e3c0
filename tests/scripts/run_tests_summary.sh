#!/usr/bin/env bash
# scripts/run-tests on a small project of its own: ctest's output stays as it
# is, the exit code is ctest's, and when tests were skipped (a test script's
# skip code with its "SKIP: " line, a GoogleTest skip with its message) it
# ends with one line for each reason, with its count, and a last line that
# counts them and names the file that lists them by reason; with none
# skipped ctest's own last line stays last. Each run adds its counts to the
# tally, and --total sums the tally into the one line that .ci/run ends with.
#   run_tests_summary.sh RUN_TESTS
set -euo pipefail
run_tests=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/varnhold-run-tests.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(summary NONE)
enable_testing()
add_test(NAME passes COMMAND true)
add_test(NAME fails COMMAND false)
add_test(NAME lint.skips COMMAND sh -c "echo 'SKIP: mandoc is not installed: apt-get install mandoc'; exit 77")
add_test(NAME lint.skips.too COMMAND sh -c "echo 'SKIP: mandoc is not installed: apt-get install mandoc'; exit 77")
set_tests_properties(lint.skips lint.skips.too PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME Mounted.Skips COMMAND sh -c "echo '[ RUN      ] Mounted.Skips'; echo 'mount.cc:30: Skipped'; echo 'no right to mount: Operation not permitted'; echo '[  SKIPPED ] Mounted.Skips (0 ms)'")
set_tests_properties(Mounted.Skips PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
EOF
cat >"$work/CMakePresets.json" <<'EOF'
{"version": 6,
 "configurePresets": [{"name": "default", "generator": "Ninja", "binaryDir": "${sourceDir}/build"}],
 "testPresets": [{"name": "default", "configurePreset": "default"}]}
EOF
(cd "$work" && cmake --preset default >/dev/null) || fail "the small project does not configure"

tally=$work/tally
names=$work/build/skipped-tests.txt
# run CTEST_ARGUMENT...: sets status and leaves the output in $work/output.
run() {
  status=0
  (cd "$work" && VARNHOLD_TEST_TALLY=$tally "$run_tests" default "$@") >"$work/output" 2>/dev/null ||
    status=$?
}

run -E fails
[ "$status" = 0 ] || fail "with three tests skipped: exit code $status"
grep -q "^The following tests did not run:" "$work/output" || fail "ctest's own output is not kept"
expected="  2 skipped: mandoc is not installed: apt-get install mandoc
  1 skipped: no right to mount: Operation not permitted
3 of 4 tests were skipped, for 2 reasons; their names, by reason, are in $names"
[ "$(tail -n 3 "$work/output")" = "$expected" ] ||
  fail "the output ends with: $(tail -n 3 "$work/output")"
expected="mandoc is not installed: apt-get install mandoc (2):
  lint.skips
  lint.skips.too
no right to mount: Operation not permitted (1):
  Mounted.Skips"
[ "$(cat "$names")" = "$expected" ] || fail "the file of names holds: $(cat "$names")"

run
[ "$status" = 8 ] || fail "with a test failing: exit code $status, not ctest's 8"
tail -n 1 "$work/output" | grep -q "^3 of 5 tests were skipped, for 2 reasons; " ||
  fail "with a test failing, the output ends with: $(tail -n 1 "$work/output")"

run -R passes
[ "$status" = 0 ] || fail "with no test skipped: exit code $status"
tail -n 1 "$work/output" | grep -q "^Total Test time" ||
  fail "with no test skipped, the output ends with: $(tail -n 1 "$work/output")"
[ ! -e "$names" ] || fail "with no test skipped, the file of names of an earlier run is left"

expected="default 4 1 3 0
default 5 1 3 1
default 1 1 0 0"
[ "$(cat "$tally")" = "$expected" ] || fail "the tally holds: $(cat "$tally")"
expected="Tests of every stage: default 4 run, 1 passed, 3 skipped; default 5 run, 1 passed, 3 skipped, \
1 failed; default 1 run, 1 passed, 0 skipped; all stages 10 run, 3 passed, 6 skipped, 1 failed"
[ "$("$run_tests" --total "$tally")" = "$expected" ] ||
  fail "the total of the tally is: $("$run_tests" --total "$tally")"
echo "scripts/run-tests keeps ctest's output and exit code, counts the skipped tests by reason" \
  "and names the file that lists them, and sums the stages' counts"
