#!/usr/bin/env bash
# The man pages pass mandoc's lint at warning level, and groff's warnings
# through man(1) where groff is installed, also as set for Windows.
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
  if command -v groff >/dev/null && command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$page: $warnings"; status=1; }
    # As set for the Windows zip (text_with_crlf.cmake), in its words for Windows.
    warnings=$(groff -man -ww -z -rhost=1 "$page" 2>&1)
    [ -z "$warnings" ] || { echo "$page, for Windows: $warnings"; status=1; }
  fi
  # Every page has the sections a reader looks for.
  sections=(NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO")
  [ "$(basename "$page")" = varnhold.1 ] && sections+=(FILES EXAMPLES)
  for section in "${sections[@]}"; do
    grep -q "^\.SH \"\{0,1\}$section" "$page" || { echo "$page: no section $section"; status=1; }
  done
done
exit $status
