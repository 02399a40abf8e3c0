#!/usr/bin/env bash
# varnhold loads the C library alone: no C++ run-time library, no unwinder,
# no maths library, each of which costs every run its loading and its memory.
# On failure, the symbols that pulled the others in.
#   links_only_libc.sh PROGRAM
set -euo pipefail
program=$1
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
if [ "$needed" != libc.so.6 ]; then
  echo "FAIL: $program loads:" $needed
  echo "symbols it takes from outside the C library:"
  nm -C --undefined-only "$program" | grep -v '@GLIBC_' || true
  exit 1
fi
echo "$program loads libc.so.6 alone"
