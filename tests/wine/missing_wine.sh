#!/bin/sh
# What the Windows tests do on a machine without Wine (or without the
# MinGW-w64 compiler): outside CI they skip (ctest's skip code 77) and say
# what to install; in CI, where scripts/install-deps windows has installed
# both, they fail.
if [ "${CI:-}" = true ]; then
  echo "FAIL: $1 is not installed (CI must have it; see scripts/install-deps windows)"
  exit 1
fi
echo "SKIP: $1 is not installed: scripts/install-deps windows installs it"
exit 77
