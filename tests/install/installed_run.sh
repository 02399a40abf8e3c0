#!/usr/bin/env bash
# Installs the build under a fresh root and converts a made-up user log
# with the installed files only: the programs from bin/ and the ready
# template from share/varnhold/. The man pages are installed compressed,
# beside the README (with the list of columns it links to), the copyright
# file and the changelog.
#   installed_run.sh destdir BUILD_DIR SOURCE_DIR   cmake --install with DESTDIR
#   installed_run.sh deb BUILD_DIR SOURCE_DIR       the Debian package CPack makes, unpacked
set -euo pipefail
how=$1
build=$2
source=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/varnhold-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
fail() { echo "FAIL: $*"; exit 1; }

case "$how" in
  destdir) DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" ;;
  deb)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" ||
      fail "cpack: $(cat "$work/cpack.log")"
    deb=$(ls "$work"/package/varnhold_*.deb)
    dpkg-deb --field "$deb" Package | grep -qx varnhold || fail "the package is not named varnhold"
    dpkg-deb -x "$deb" "$root"
    ;;
  *) fail "unknown way to install: $how" ;;
esac
for f in bin/varnhold bin/varnhold-template bin/varnhold-sample share/varnhold/UL_BLANK.DBF \
         share/doc/varnhold/README.md share/doc/varnhold/doc/columns.md share/doc/varnhold/copyright \
         share/doc/varnhold/changelog.Debian.gz share/man/man1/varnhold.1.gz \
         share/man/man1/varnhold-template.1.gz share/man/man1/varnhold-sample.1.gz; do
  [ -f "$root/usr/$f" ] || fail "not installed: /usr/$f"
done
for page in varnhold.1 varnhold-template.1 varnhold-sample.1; do
  gzip -dc "$root/usr/share/man/man1/$page.gz" | cmp -s - "$source/man/$page" ||
    fail "/usr/share/man/man1/$page.gz is not man/$page compressed"
done
entry=$(gzip -dc "$root/usr/share/doc/varnhold/changelog.Debian.gz" | sed -n 1p)
[[ "$entry" == "varnhold (1.0-1) "* ]] || fail "the changelog starts with: $entry"
for tool in varnhold-template varnhold-sample; do
  "$root/usr/bin/$tool" --help | grep -q "^Usage: $tool" || fail "$tool --help shows no usage"
done
for tool in varnhold varnhold-template varnhold-sample; do
  [ "$("$root/usr/bin/$tool" --version)" = "$tool 1.0" ] || fail "$tool --version"
done

# Without a template, the hint names the one installed beside the program.
mkdir "$work/empty" && cd "$work/empty"
"$root/usr/bin/varnhold-sample" --users 1
status=0
"$root/usr/bin/varnhold" </dev/null >/dev/null 2>hint.txt || status=$?
[ "$status" = 1 ] || fail "varnhold without a template exited $status"
grep -qx "varnhold: make UL_BLANK.DBF here with varnhold-template, or copy the installed one: cp $root/usr/share/varnhold/UL_BLANK.DBF ." hint.txt ||
  fail "no hint naming the installed template: $(cat hint.txt)"

# The ready template: 3970 bytes, version 03h, last-update date 1994-04-09
# (94, 4, 9), no records; the same bytes as the tool writes for that day.
template=$root/usr/share/varnhold/UL_BLANK.DBF
[ "$(stat -c %s "$template")" = 3970 ] || fail "the ready template is not 3970 bytes"
[ "$(od -An -tx1 -N8 "$template" | tr -d ' \n')" = 035e040900000000 ] ||
  fail "the ready template's first bytes are $(od -An -tx1 -N8 "$template")"
SOURCE_DATE_EPOCH=765849600 "$root/usr/bin/varnhold-template" "$work/again.DBF"
cmp -s "$template" "$work/again.DBF" || fail "the ready template differs from a fresh one"

mkdir "$work/run" && cd "$work/run"
"$root/usr/bin/varnhold-sample" --users 12 --seed 5
cp "$template" .
status=0
PATH=/nonexistent "$root/usr/bin/varnhold" </dev/null >screen.txt || status=$?
[ "$status" = 0 ] || fail "installed varnhold exited $status: $(cat screen.txt)"
grep -q "<<Finished conversion, 12 records output>>" screen.txt || fail "no closing line: $(cat screen.txt)"
[ "$(stat -c %s USERLOG.DBF)" = $((3969 + 12 * 836)) ] || fail "USERLOG.DBF is $(stat -c %s USERLOG.DBF) bytes"
[ "$(od -An -tx1 -j4 -N4 USERLOG.DBF | tr -d ' \n')" = 0c000000 ] || fail "record count is not 12"
echo "installed files ($how) converted 12 users"
