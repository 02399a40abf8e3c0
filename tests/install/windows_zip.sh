#!/usr/bin/env bash
# The Windows zip as a user unpacks it: one folder with the three programs,
# the ready template and the texts; every text with CR LF line ends and no
# overstrikes or escapes; a README for Windows in plain ASCII of 79 columns,
# as a console's type and Notepad show it; varnhold.txt in the words of
# Windows; programs that need no DLL beyond Windows' own.
# Usage: windows_zip.sh BUILD_DIR OBJDUMP
set -euo pipefail
build_dir=$1
objdump=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows_zip: $*" >&2; exit 1; }
source "$(dirname "$0")/zip_texts.sh"

cpack --config "$build_dir/CPackConfig.cmake" -G ZIP -B "$work/out" >/dev/null
zip="$work/out/varnhold-1.0-win64.zip"
[ -f "$zip" ] || fail "no $zip"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")

folder="$work/unpacked/varnhold-1.0-win64"
expected="README.txt UL_BLANK.DBF varnhold-sample.exe varnhold-sample.txt varnhold-template.exe varnhold-template.txt varnhold.exe varnhold.txt"
actual=$(cd "$work/unpacked" && find . -mindepth 1 | sed 's|^\./||' | sort | tr '\n' ' ')
want=$(for f in $expected; do echo "varnhold-1.0-win64/$f"; done | (echo varnhold-1.0-win64; cat) | sort | tr '\n' ' ')
[ "$actual" = "$want" ] || fail "the zip holds: $actual; expected: $want"

for text in "$folder"/*.txt; do check_crlf_text "$text"; done
readme="$folder/README.txt"
check_console_readme "$readme"
# In the words of Windows: its programs, folders and commands; none of Linux's or DOS's.
for words in varnhold.exe varnhold-template.exe 'cd /d C:\convert' Ctrl-Break 'varnhold < NUL'; do
  grep -qF "$words" "$readme" || fail "README.txt does not say $words"
done
for words in apt-get "make demo" "make test" /usr/ SIGINT VARNHOLD.COM DOSBox "## "; do
  if grep -qF -- "$words" "$readme"; then fail "README.txt speaks of $words"; fi
done
grep -q $'^NAME\r$' "$folder/varnhold.txt" || fail "varnhold.txt is not the man page set as text"
# In the words of Windows: its keys, folders and commands, none of a POSIX system's.
for windows_word in Ctrl-Break varnhold.exe 'copy "C:' 'varnhold < NUL'; do
  grep -qF "$windows_word" "$folder/varnhold.txt" || fail "varnhold.txt does not say $windows_word"
done
for posix_word in /usr/share SIGINT SIGTERM SIGHUP 'cp ' /dev/null 'kill -TSTP' TERM; do
  if grep -qF -- "$posix_word" "$folder/varnhold.txt"; then fail "varnhold.txt says $posix_word"; fi
done

# The template: 3970 bytes, dBASE III (03h), header of 3969 bytes (81h 0Fh), records of 836 (44h 03h).
[ "$(stat -c %s "$folder/UL_BLANK.DBF")" -eq 3970 ] || fail "UL_BLANK.DBF is not 3970 bytes"
head_bytes=$(od -An -tx1 -N12 "$folder/UL_BLANK.DBF" | tr -d ' \n')
case "$head_bytes" in
  03??????00000000810f4403) ;;
  *) fail "UL_BLANK.DBF starts with $head_bytes" ;;
esac

for program in varnhold varnhold-template varnhold-sample; do
  dlls=$("$objdump" -p "$folder/$program.exe" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
  [ "$dlls" = "KERNEL32.dll msvcrt.dll " ] || fail "$program.exe needs $dlls"
done
echo "windows_zip: the zip holds what it should"
