#!/usr/bin/env bash
# Extra test steps run by scripts/test.sh after CTest. One line per step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/fuzz.sh
scripts/test_clang.sh
