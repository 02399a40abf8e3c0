#!/usr/bin/env bash
# The DOS zip as a sysop unpacks it: VARNHOLD.COM, the ready template and the
# texts at its top, every name 8.3 in upper case; every text with CR LF line
# ends and no overstrikes or escapes; a README for DOS in plain ASCII of 79
# columns, as DOS's TYPE and EDIT show it; the man page in DOS's words, its
# SEE ALSO among them; a .COM that fits its 64 KB segment.
# Usage: dos_zip.sh BUILD_DIR READY_TEMPLATE
set -euo pipefail
build_dir=$1
ready_template=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "dos_zip: $*" >&2; exit 1; }
source "$(dirname "$0")/zip_texts.sh"

[ -f "$ready_template" ] ||
  fail "no $ready_template, the ready template the zip holds: make release writes it (make test-dos and make dos-package make it first)"

cpack --config "$build_dir/CPackConfig.cmake" -G ZIP -B "$work/out" >/dev/null
zip="$work/out/varnhold-1.0-dos.zip"
[ -f "$zip" ] || fail "no $zip"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")

actual=$(cd "$work/unpacked" && find . -mindepth 1 | sed 's|^\./||' | sort | tr '\n' ' ')
[ "$actual" = "README.TXT UL_BLANK.DBF VARNHOLD.COM VARNHOLD.TXT " ] ||
  fail "the zip holds: $actual"

readme="$work/unpacked/README.TXT"
check_console_readme "$readme"
# In DOS's words: its program, DOSBox, DOS's commands; none of Linux's.
for words in "VARNHOLD.COM" "DOSBox" "MOUNT C ~/bbs" "COPY C:\\BBS\\USERLOG.BBS ." "Ctrl-Break" \
             "VARNHOLD < KEYS.TXT" "Not enough memory" "varnhold: needs DOS 3.3 or later"; do
  grep -qF "$words" "$readme" || fail "README.TXT does not say \"$words\""
done
for words in apt-get "make demo" "make test" /usr/ SIGINT varnhold.exe "## "; do
  if grep -qF -- "$words" "$readme"; then fail "README.TXT speaks of $words"; fi
done

manual="$work/unpacked/VARNHOLD.TXT"
check_crlf_text "$manual"
grep -q $'^NAME\r$' "$manual" || fail "VARNHOLD.TXT is not the man page set as text"
for words in "On DOS that is Ctrl-Break" "VARNHOLD < KEYS.TXT" "beside VARNHOLD.COM"; do
  grep -q "$words" "$manual" || fail "VARNHOLD.TXT does not say \"$words\""
done
for words in SIGINT /usr/share "kill -TSTP" varnhold.exe; do
  if grep -q -- "$words" "$manual"; then fail "VARNHOLD.TXT speaks of $words"; fi
done
see_also=$(tr -d '\r' <"$manual" | sed -n '/^SEE ALSO$/,/^[A-Z]/p')
grep -q "README.TXT" <<<"$see_also" || fail "VARNHOLD.TXT's SEE ALSO names no README.TXT: $see_also"
for tool in varnhold-template varnhold-sample ogr2ogr dbview; do
  if grep -q "$tool" <<<"$see_also"; then fail "VARNHOLD.TXT's SEE ALSO names $tool"; fi
done

[ "$(stat -c %s "$work/unpacked/UL_BLANK.DBF")" -eq 3970 ] || fail "UL_BLANK.DBF is not 3970 bytes"
head_bytes=$(od -An -tx1 -N12 "$work/unpacked/UL_BLANK.DBF" | tr -d ' \n')
case "$head_bytes" in
  03??????00000000810f4403) ;;
  *) fail "UL_BLANK.DBF starts with $head_bytes" ;;
esac
com_size=$(stat -c %s "$work/unpacked/VARNHOLD.COM")
[ "$com_size" -lt $((65536 - 256 - 8192)) ] || fail "VARNHOLD.COM is $com_size bytes"
echo "dos_zip: the zip holds what it should (VARNHOLD.COM: $com_size bytes)"
