#!/usr/bin/env bash
# The man pages pass mandoc's lint at warning level.
#   man_lint.sh PAGE...
# Without mandoc this skips (exit 77), naming the package; with CI=true it fails.
set -uo pipefail
if ! command -v mandoc >/dev/null; then
  if [ "${CI:-}" = true ]; then echo "FAIL: mandoc is not installed: apt-get install mandoc"; exit 1; fi
  echo "SKIP: mandoc is not installed: apt-get install mandoc"
  exit 77
fi
status=0
for page in "$@"; do
  mandoc -T lint -W warning "$page" || status=1
  # Every page has the sections a reader looks for.
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
    grep -q "^\.SH \"\{0,1\}$section" "$page" || { echo "$page: no section $section"; status=1; }
  done
done
exit $status
