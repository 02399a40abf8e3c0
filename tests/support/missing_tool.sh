#!/bin/sh
# What the tests of another host do on a machine without the tool that runs
# them (Wine, DOSBox, Xvfb, the MinGW-w64 compiler):
#   missing_tool.sh "WHAT" GROUP
# Outside CI they skip (ctest's skip code 77) and say what to install; in CI,
# where scripts/install-deps GROUP has installed it, they fail.
if [ "${CI:-}" = true ]; then
  echo "FAIL: $1 is not installed (CI must have it; see scripts/install-deps $2)"
  exit 1
fi
echo "SKIP: $1 is not installed: scripts/install-deps $2 installs it"
exit 77
