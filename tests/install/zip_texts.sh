#!/usr/bin/env bash
# What the zips' texts must be, for dos_zip.sh and windows_zip.sh to source:
# each calls fail MESSAGE, which the sourcing script defines.

# FILE is text with CR LF line ends and no backspace (overstrike) or escape.
check_crlf_text() {
  local file=$1 name
  name=$(basename "$1")
  [ -s "$file" ] || fail "$name is empty"
  local lf crlf
  lf=$(tr -cd '\n' <"$file" | wc -c)
  crlf=$(grep -c $'\r$' "$file" || true)
  [ "$lf" -eq "$crlf" ] || fail "$name: $lf line ends, $crlf of them CR LF"
  if LC_ALL=C grep -q $'[\b\x1b]' "$file"; then fail "$name holds backspaces or escapes"; fi
}

# FILE, a README for a console that shows it as it stands: CR LF text of
# plain ASCII, no line wider than 79 columns, and the column list of the
# table, all 123 columns, the last one last.
check_console_readme() {
  local file=$1 name
  name=$(basename "$1")
  check_crlf_text "$file"
  local stray
  stray=$(LC_ALL=C grep -n $'[^\r -~]' "$file" | head -n 1 || true)
  [ -z "$stray" ] || fail "$name holds a character that is not plain ASCII: line $stray"
  local wide
  wide=$(tr -d '\r' <"$file" | awk 'length > 79 { print FNR ": " length " columns"; exit }')
  [ -z "$wide" ] || fail "$name has a line wider than 79 columns: line $wide"
  local listed
  listed=$(grep -cE $'^ {0,2}[0-9]{1,3}  [A-Z0-9_]+ +[CNLD]  ' "$file" || true)
  [ "$listed" -eq 123 ] || fail "$name lists $listed columns, not 123"
  grep -qE $'^123  DATE440     D         8     828  bytes 440-442: month, day, year\r$' "$file" ||
    fail "$name does not end its column list with DATE440"
}
