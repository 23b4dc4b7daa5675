#!/usr/bin/env bash
# Sets up, builds and starts the game: in a desktop window when a display is present,
# otherwise the headless program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset native-release >/dev/null
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cmake --build --preset native-release -j"$(nproc)" --target tidyshelf
  exec build/native-release/app/tidyshelf "$@"
fi
cmake --build --preset native-release -j"$(nproc)" --target tidyshelf-demo
exec build/native-release/app/tidyshelf-demo "$@"
