#!/bin/sh
# The Wine prefix of one test run.
#
#   wine_prefix.sh start PREFIX WINE PROGRAM.exe...   a fresh prefix, started once
#   wine_prefix.sh end PREFIX WINE                    its processes ended, the prefix removed
#
# start fails when a program is missing (make windows builds them). The
# first start of a prefix takes some seconds; every test of the run then
# shares it and its wineserver, and end leaves no Wine process behind.
set -eu
action=$1 prefix=$2 wine=$3
shift 3
wineserver=$(dirname "$wine")/wineserver
WINEPREFIX=$prefix
WINEDEBUG=-all
WINEDLLOVERRIDES='mscoree,mshtml='
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

stop_prefix() {
  if [ -d "$prefix" ]; then
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    rm -rf "$prefix"
  fi
}

case $action in
  start)
    for program in "$@"; do
      if [ ! -f "$program" ]; then
        echo "FAIL: $program is missing: build the Windows programs first (make windows)"
        exit 1
      fi
    done
    stop_prefix
    mkdir -p "$prefix"
    "$wine" wineboot --init
    "$wineserver" -w
    echo "Wine prefix ready: $prefix"
    ;;
  end)
    stop_prefix
    ;;
  *)
    echo "usage: wine_prefix.sh start|end PREFIX WINE [PROGRAM.exe...]" >&2
    exit 2
    ;;
esac
