#!/usr/bin/env bash
# The README's block for converting one's own user log, pasted as it stands
# into bash in a checkout (its make release stood in for by a make that
# succeeds or fails, the built programs in place of build/release): with the
# path left as written, a make that fails or a ~/convert that cannot be
# made, it stops at that line; pasted again into the same shell with the
# path of a real user log, it converts in ~/convert. Then the block of
# "Using the result" that converts again with the dates-as-text template,
# pasted twice, leaves the table with its date columns typed C. Either way
# nothing is written into the checkout.
#   readme_conversion.sh README VARNHOLD TEMPLATE_TOOL SAMPLE_TOOL
set -euo pipefail
readme=$1
varnhold=$2
template_tool=$3
sample_tool=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/varnhold-readme.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The first sh block of the section.
block=$(awk '/^## /{section = $0 == "## Converting your own user log"}
             section && /^```sh$/ {inside = 1; next}
             inside && /^```$/ {exit}
             inside' "$readme")
[ -n "$block" ] || fail "no sh block in the README's section \"Converting your own user log\""
grep -qF /path/to/USERLOG.BBS <<<"$block" || fail "the block copies no /path/to/USERLOG.BBS"
# The sh block of "Using the result" that writes the dates-as-text template.
again=$(awk '/^## /{section = $0 == "## Using the result"}
             section && /^```sh$/ {inside = 1; block = ""; next}
             inside && /^```$/ {inside = 0; if (block ~ /--dates-as-text/) {printf "%s", block}}
             inside {block = block $0 "\n"}' "$readme")
[ -n "$again" ] || fail "no sh block in \"Using the result\" converts with --dates-as-text"

checkout=$work/checkout
mkdir -p "$checkout/build/release/src" "$checkout/build/release/tools" "$work/bin"
ln -s "$varnhold" "$checkout/build/release/src/varnhold"
ln -s "$template_tool" "$checkout/build/release/tools/varnhold-template"
ln -s "$sample_tool" "$checkout/build/release/tools/varnhold-sample"
printf '#!/bin/sh\n[ "$*" = release ] || exit 2\nexit "${MAKE_STATUS:-0}"\n' >"$work/bin/make"
chmod +x "$work/bin/make"
(cd "$work" && "$sample_tool" --users 7 --seed 3 --output "$work/MY.BBS")
find "$checkout" | sort >"$work/checkout.before"

# paste WHAT BLOCK [MAKE_STATUS]: runs the block in a fresh home; sets status.
paste_block() {
  rm -rf "$work/home" && mkdir "$work/home"
  [ "$1" = "convert is a file" ] && touch "$work/home/convert"
  status=0
  (cd "$checkout" && HOME=$work/home PATH=$work/bin:$PATH MAKE_STATUS=${3:-0} \
     bash -c "$2" </dev/null >"$work/output" 2>&1) || status=$?
  find "$checkout" | sort | cmp -s - "$work/checkout.before" ||
    fail "$1: the block wrote into the checkout: $(find "$checkout" -newer "$work/checkout.before")"
}

# date_columns FILE: how many of the 123 field descriptors of a table's
# header (32 bytes each from offset 32, the type at byte 11 of each) say D.
date_columns() {
  local k count=0
  for ((k = 0; k < 123; k++)); do
    [ "$(od -An -c -j $((32 + 32 * k + 11)) -N1 "$1" | tr -d ' ')" = D ] && count=$((count + 1))
  done
  echo $count
}

# The block as written, then put right, pasted into one shell.
paste_block "a real user log after the path as written" \
  "$block"$'\n'"${block//\/path\/to\/USERLOG.BBS/$work/MY.BBS}"
[ "$status" = 0 ] || fail "a real user log: the block exited $status: $(cat "$work/output")"
[ "$(stat -c %s "$work/home/convert/USERLOG.DBF")" = $((3969 + 7 * 836)) ] ||
  fail "a real user log: ~/convert/USERLOG.DBF is not the table of 7 users"
[ "$(date_columns "$work/home/convert/USERLOG.DBF")" = 12 ] ||
  fail "a real user log: the table has not the 12 date columns of the date template"

# Converted, then converted again with the dates-as-text template, twice.
paste_block "converted again with dates as text" \
  "${block//\/path\/to\/USERLOG.BBS/$work/MY.BBS}"$'\n'"$again"$'\n'"$again"
[ "$status" = 0 ] || fail "converted again: the blocks exited $status: $(cat "$work/output")"
for file in UL_BLANK.DBF USERLOG.DBF; do
  [ "$(date_columns "$work/home/convert/$file")" = 0 ] ||
    fail "converted again: ~/convert/$file still has date columns typed D"
done
[ "$(stat -c %s "$work/home/convert/USERLOG.DBF")" = $((3969 + 7 * 836)) ] ||
  fail "converted again: ~/convert/USERLOG.DBF is not the table of 7 users"

for what in "the path as written" "make fails" "convert is a file"; do
  make_status=0
  [ "$what" = "make fails" ] && make_status=2
  paste_block "$what" "$block" "$make_status"
  [ "$status" != 0 ] || fail "$what: the block exited 0"
  for file in UL_BLANK.DBF USERLOG.DBF; do
    [ ! -e "$work/home/convert/$file" ] || fail "$what: the block went on to write $file"
  done
  if [ "$what" = "the path as written" ]; then
    grep -q "cp: cannot stat '/path/to/USERLOG.BBS'" "$work/output" ||
      fail "$what: the block did not stop at its cp: $(cat "$work/output")"
  fi
done
echo "the README's conversion block converts, or stops at its first failing line, and converts" \
  "again with the dates-as-text template"
