#!/usr/bin/env bash
# Sets up, builds and starts the game: in a desktop window when a display is present,
# otherwise the headless program. The development log server runs beside it on
# 127.0.0.1:8787 (the settings' development host), writing build/devlog.jsonl.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset native-release >/dev/null
cmake --build --preset native-release -j"$(nproc)" --target tidyshelf-devlogserver
build/native-release/tools/devlogserver/tidyshelf-devlogserver --out build/devlog.jsonl &
devlog_pid=$!
trap 'kill "$devlog_pid" 2>/dev/null || true' EXIT
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cmake --build --preset native-release -j"$(nproc)" --target tidyshelf
  build/native-release/app/tidyshelf "$@"
  exit
fi
cmake --build --preset native-release -j"$(nproc)" --target tidyshelf-demo
build/native-release/app/tidyshelf-demo "$@"
