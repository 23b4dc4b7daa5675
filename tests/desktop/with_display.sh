#!/usr/bin/env bash
# Runs one program under a virtual X display of its own: with_display.sh PROGRAM ARGS...
set -euo pipefail
source "$(dirname "$0")/lib.sh"
start_display
set +e
"$@"
status=$?
stop_all
exit $status
