#!/usr/bin/env bash
# scripts/run-tests on a small project of its own: ctest's output stays as it
# is, the exit code is ctest's, and when tests were skipped (a test script's
# skip code with its "SKIP: " line, a GoogleTest skip with its message) it
# ends with one line for each with its reason and a last line that counts
# and names them; with none skipped ctest's own last line stays last.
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
set_tests_properties(lint.skips PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME Mounted.Skips COMMAND sh -c "echo '[ RUN      ] Mounted.Skips'; echo 'mount.cc:30: Skipped'; echo 'no right to mount: Operation not permitted'; echo '[  SKIPPED ] Mounted.Skips (0 ms)'")
set_tests_properties(Mounted.Skips PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
EOF
cat >"$work/CMakePresets.json" <<'EOF'
{"version": 6,
 "configurePresets": [{"name": "default", "generator": "Ninja", "binaryDir": "${sourceDir}/build"}],
 "testPresets": [{"name": "default", "configurePreset": "default"}]}
EOF
(cd "$work" && cmake --preset default >/dev/null) || fail "the small project does not configure"

# run CTEST_ARGUMENT...: sets status and leaves the output in $work/output.
run() {
  status=0
  (cd "$work" && "$run_tests" default "$@") >"$work/output" 2>/dev/null || status=$?
}

run -E fails
[ "$status" = 0 ] || fail "with two tests skipped: exit code $status"
grep -q "^The following tests did not run:" "$work/output" || fail "ctest's own output is not kept"
expected="  skipped lint.skips: mandoc is not installed: apt-get install mandoc
  skipped Mounted.Skips: no right to mount: Operation not permitted
2 of 3 tests were skipped: lint.skips, Mounted.Skips"
[ "$(tail -n 3 "$work/output")" = "$expected" ] ||
  fail "the output ends with: $(tail -n 3 "$work/output")"

run
[ "$status" = 8 ] || fail "with a test failing: exit code $status, not ctest's 8"
[ "$(tail -n 1 "$work/output")" = "2 of 4 tests were skipped: lint.skips, Mounted.Skips" ] ||
  fail "with a test failing, the output ends with: $(tail -n 1 "$work/output")"

run -R passes
[ "$status" = 0 ] || fail "with no test skipped: exit code $status"
tail -n 1 "$work/output" | grep -q "^Total Test time" ||
  fail "with no test skipped, the output ends with: $(tail -n 1 "$work/output")"
echo "scripts/run-tests keeps ctest's output and exit code and names the skipped tests last"
