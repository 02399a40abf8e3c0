#!/usr/bin/env bash
# Debian's lintian on the package that CPack makes from BUILD_DIR: no error,
# and no warning but those the README names as not applying to a package
# built locally. Informational and pedantic tags are shown, not failed.
#   package_lint.sh BUILD_DIR README
# Without lintian this skips (exit 77), naming the package; with CI=true it fails.
set -uo pipefail
build=$1
readme=$2
# The warnings that stay, each one named in the README with its reason.
accepted=(initial-upload-closes-no-bugs)

if ! command -v lintian >/dev/null; then
  if [ "${CI:-}" = true ]; then echo "FAIL: lintian is not installed: apt-get install lintian"; exit 1; fi
  echo "SKIP: lintian is not installed: apt-get install lintian"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/varnhold-lintian.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Under the strictest umask, so that the package's modes are seen not to
# follow the umask of whoever builds it.
(umask 077 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package") \
  >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/varnhold_*.deb) || fail "cpack made no varnhold_*.deb"
lintian --no-cfg --display-info --pedantic "$deb" >"$work/lintian.txt" 2>"$work/lintian.err"
status=$?
cat "$work/lintian.txt"

failed=0
while read -r line; do
  severity=${line%%:*}
  tag=$(echo "$line" | cut -d' ' -f3)
  case "$severity" in
    E) echo "error: $line"; failed=1 ;;
    W)
      if [[ " ${accepted[*]} " == *" $tag "* ]]; then
        grep -q "\`$tag\`" "$readme" || { echo "warning not named in $readme: $tag"; failed=1; }
      else
        echo "warning: $line"; failed=1
      fi
      ;;
  esac
done <"$work/lintian.txt"
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
  fail "lintian exited $status: $(grep -v 'root privileges' "$work/lintian.err")"
fi
[ "$failed" -eq 0 ] || fail "lintian does not accept $(basename "$deb")"
echo "lintian accepts $(basename "$deb")"
