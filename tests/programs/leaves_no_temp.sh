#!/usr/bin/env bash
# Runs a program with a temporary folder of its own and fails if the program left anything
# in it: each run of the autoplay bot once left a data folder behind in /tmp.
#   tests/programs/leaves_no_temp.sh PROGRAM ARGS...
set -uo pipefail
tmp=$(mktemp -d /tmp/tidyshelf-temp-check.XXXXXX)
TMPDIR=$tmp "$@" >/dev/null
rc=$?
left=$(ls -A "$tmp")
rm -rf "$tmp"
[ "$rc" -eq 0 ] || { echo "FAIL: $* exited with $rc"; exit 1; }
[ -z "$left" ] || { echo "FAIL: $* left behind: $left"; exit 1; }
echo "nothing left behind by $*"
