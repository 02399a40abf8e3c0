#!/usr/bin/env bash
# scripts/install-deps as it decides, with id, dpkg-query and apt-get stood
# in for (apt-get only notes what it is asked): as root it installs what is
# missing, the suite's packages only for the group test; as another user it
# names what is missing, and fails only when the build needs it.
#   install_deps.sh INSTALL_DEPS
set -euo pipefail
install_deps=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/varnhold-install-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Two PATHs of the tools the script runs: one without the build's own tools,
# one with them.
mkdir "$work/bare" "$work/tools"
for tool in bash grep ls; do ln -s "$(command -v "$tool")" "$work/bare/$tool"; done
printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$work/bare/id"
# Every package is installed when FAKE_INSTALLED is 1, none otherwise.
printf '#!/bin/sh\n[ "$FAKE_INSTALLED" = 1 ] && echo "install ok installed"\nexit 0\n' \
  >"$work/bare/dpkg-query"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/apt-get.log" >"$work/bare/apt-get"
chmod +x "$work/bare/id" "$work/bare/dpkg-query" "$work/bare/apt-get"
for tool in cmake ninja less g++; do ln -s "$(command -v "$tool")" "$work/tools/$tool"; done

# check WHAT UID INSTALLED PATH_DIRS EXIT_CODE GROUP...: runs the script; its
# standard error is left in $work/err, what apt-get was asked in $work/apt.
check() {
  local what=$1 uid=$2 installed=$3 path=$4 want=$5
  shift 5
  rm -f "$work/apt-get.log"
  local status=0
  env -i PATH="$path" FAKE_UID="$uid" FAKE_INSTALLED="$installed" \
    "$work/bare/bash" "$install_deps" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$want" ] || fail "$what: exit code $status, not $want: $(cat "$work/err")"
  cat "$work/apt-get.log" 2>/dev/null >"$work/apt" || : >"$work/apt"
}
with_tools=$work/bare:$work/tools

check "another user, the suite's packages missing" 1000 0 "$with_tools" 0 test
grep -q "^install-deps: the tests that use these Debian packages will skip; .*: apt-get install .*mandoc.*lintian" \
  "$work/err" || fail "another user is not told what the tests miss: $(cat "$work/err")"
[ ! -s "$work/apt" ] || fail "another user ran apt-get: $(cat "$work/apt")"

check "another user, the build's tools missing" 1000 1 "$work/bare" 1
grep -q "^install-deps: please install .*: apt-get install cmake ninja-build less g++$" "$work/err" ||
  fail "another user is not told what the build misses: $(cat "$work/err")"
[ ! -s "$work/apt" ] || fail "another user ran apt-get: $(cat "$work/apt")"

check "root, the suite's packages missing" 0 0 "$with_tools" 0 test
grep -q "^install -y -qq --no-install-recommends .*python3-dbfread.*libreoffice-calc-nogui.*mandoc.*lintian" \
  "$work/apt" || fail "root did not install the suite's packages: $(cat "$work/apt")"

check "root, everything there" 0 1 "$with_tools" 0 test
[ ! -s "$work/apt" ] || fail "with everything there, apt-get was run: $(cat "$work/apt")"

# The web group: the build's compiler, and the browser the tests drive.
check "root, the web group missing" 0 0 "$with_tools" 0 web
grep -q "^install -y -qq emscripten node-acorn$" "$work/apt" ||
  fail "root did not install the web build's compiler: $(cat "$work/apt")"
grep -q "^install -y -qq --no-install-recommends chromium chromium-driver python3-selenium$" \
  "$work/apt" || fail "root did not install the web tests' browser: $(cat "$work/apt")"

# The build alone (make build, make release) takes none of the suite's packages.
check "root, the build alone" 0 0 "$with_tools" 0
[ ! -s "$work/apt" ] || fail "the build alone installed: $(cat "$work/apt")"
check "root, the build's tools missing" 0 1 "$work/bare" 0
grep -q "^install -y -qq cmake ninja-build less g++$" "$work/apt" ||
  fail "root did not install the build's tools: $(cat "$work/apt")"
echo "scripts/install-deps installs as root, names the packages otherwise"
