#!/usr/bin/env bash
# Lighthouse audit of the web build as a phone would load it (see bench/lighthouse.mjs).
#   bench/lighthouse.sh [DIST] [--runs N]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f bench/lighthouse/node_modules/lighthouse/cli/index.js ] || npm ci --prefix bench/lighthouse --no-audit --no-fund
node bench/lighthouse.mjs "$@"
